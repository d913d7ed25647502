#pragma once

// The language choices of the settings page's drop-down and of the language chips (the intro shows the chips too):
// the codes in their order, the name each is shown by in the current UI language, and the chips' rules. The chips
// start collapsed on the first two choices ("Follow System" and "English"); a further chip shows all; a tap on the
// chosen language answers "" (follow the system), a tap on another answers its code. The chips change nothing
// themselves: their owner stores the answer.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zmk {

class LanguageChoices : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Every choice: "", "en", "zh", "es", "ja".
    Q_PROPERTY(QStringList codes READ codes CONSTANT)
    // The chosen code.
    Q_PROPERTY(QString current READ current WRITE setCurrent NOTIFY currentChanged)
    // The chips show every choice rather than the first two.
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    // The codes of the chips shown.
    Q_PROPERTY(QStringList shownCodes READ shownCodes NOTIFY expandedChanged)
    // Whether there are more choices than the collapsed chips show (the toggle chip is offered).
    Q_PROPERTY(bool canExpand READ canExpand CONSTANT)
    // The name of each code in the current UI language; told again when the language changes.
    Q_PROPERTY(QVariantMap names READ names NOTIFY namesChanged)

public:
    explicit LanguageChoices(QObject *parent = nullptr);

    QStringList codes() const;
    QString current() const { return m_current; }
    void setCurrent(const QString &current);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    QStringList shownCodes() const;
    bool canExpand() const;
    QVariantMap names() const;

    // What a tap on a chip answers: "" on the chosen one, else its code.
    Q_INVOKABLE QString answerFor(const QString &code) const;
    Q_INVOKABLE void toggleExpanded() { setExpanded(!m_expanded); }

Q_SIGNALS:
    void currentChanged();
    void expandedChanged();
    void namesChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString m_current;
    bool m_expanded = false;
};

} // namespace zmk
