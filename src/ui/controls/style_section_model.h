#pragma once

// The "Style" section's view model (`StyleSection.qml`) over an editor's `EntityEditModel`, and the colour
// picker's palette (the singleton "StylePalette"). The rules are those of model/style_rules.h; colours reach QML
// as "#AARRGGBB" texts and come back from the picker as ARGB numbers.

#include "entity_edit_model.h"
#include "model/style_rules.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class StyleSectionModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zmk::EntityEditModel *editor READ editor WRITE setEditor NOTIFY editorChanged)
    // Which rows the section offers: the reminder switch (not on a task, not on a sub-item) and "Show in banner"
    // (not on a sub-item).
    Q_PROPERTY(bool offersReminder READ offersReminder NOTIFY styleChanged)
    Q_PROPERTY(bool offersShowInBanner READ offersShowInBanner NOTIFY styleChanged)
    // The style's flags (an absent style or flag is off).
    Q_PROPERTY(bool reminder READ reminder NOTIFY styleChanged)
    Q_PROPERTY(bool showInBanner READ showInBanner NOTIFY styleChanged)
    Q_PROPERTY(bool hide READ hide NOTIFY styleChanged)
    // The colour as "#AARRGGBB"; empty when none is set.
    Q_PROPERTY(QString color READ color NOTIFY styleChanged)
    // The colour as an ARGB number, the picker's current one; -1 when none is set.
    Q_PROPERTY(double colorValue READ colorValue NOTIFY styleChanged)
    // The separator; empty when none is set.
    Q_PROPERTY(QString separator READ separator NOTIFY styleChanged)
    // The summary under the title: whether there is one, its swatch colour ("#AARRGGBB" or empty) and its text.
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY styleChanged)
    Q_PROPERTY(QString summaryColor READ summaryColor NOTIFY styleChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY styleChanged)

public:
    explicit StyleSectionModel(QObject *parent = nullptr);

    EntityEditModel *editor() const { return m_editor; }
    void setEditor(EntityEditModel *editor);

    bool offersReminder() const;
    bool offersShowInBanner() const;
    bool reminder() const;
    bool showInBanner() const;
    bool hide() const;
    QString color() const;
    double colorValue() const;
    QString separator() const;
    bool hasSummary() const;
    QString summaryColor() const;
    QString summaryText() const;

    Q_INVOKABLE void setReminder(bool reminder);
    Q_INVOKABLE void setShowInBanner(bool showInBanner);
    Q_INVOKABLE void setHide(bool hide);
    // The separator field's text, as typed.
    Q_INVOKABLE void setSeparator(const QString &text);
    // The colour picker's answer: undefined (dismissed) changes nothing, StylePalette.noColorChoice clears the
    // colour, another ARGB number sets it.
    Q_INVOKABLE void applyPickedColor(const QVariant &answer);

Q_SIGNALS:
    void editorChanged();
    void styleChanged();

private:
    std::optional<StyleModel> style() const;
    std::optional<StyleSummary> summary() const;

    QPointer<EntityEditModel> m_editor;
};

// The colours the colour picker offers (the singleton "StylePalette").
class StylePalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The offered colours in order, as "#AARRGGBB".
    Q_PROPERTY(QStringList colors READ colors CONSTANT)
    // Their ARGB numbers, in the same order: what the picker answers.
    Q_PROPERTY(QVariantList values READ values CONSTANT)
    // The picker's answer for its clear circle.
    Q_PROPERTY(double noColorChoice READ noColorChoiceValue CONSTANT)

public:
    explicit StylePalette(QObject *parent = nullptr) : QObject(parent) {}

    QStringList colors() const;
    QVariantList values() const;
    double noColorChoiceValue() const;
    // "#AARRGGBB" of an ARGB number; empty for a negative one.
    Q_INVOKABLE static QString colorText(double argb);
};

} // namespace zmk
