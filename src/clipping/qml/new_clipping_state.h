#pragma once

// The state of the New Clipping dialog: its content, number and sync fields, the category chooser over the live
// categories with the automatic choice that follows the typed text, the duplicate message, and the save. The
// dialog's settings (initial category, automatic choice, locked chooser) are given by its opener before the
// component completes.

#include "clipping/clipping.h"
#include "clipping/qml/clipping_catg_choices.h"
#include "platform/reactive/provider.h"

#include <QList>
#include <QObject>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

class NewClippingState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The category the dialog starts with (Uuid::toUrlText), "" for none.
    Q_PROPERTY(QString initialCategory READ initialCategory WRITE setInitialCategory NOTIFY settingsChanged)
    // The chosen category (Uuid::toUrlText), "" for none.
    Q_PROPERTY(QString selectedCategory READ selectedCategoryText NOTIFY categoryChanged)
    // Whether typing chooses the category by its rules.
    Q_PROPERTY(bool autoCategorize MEMBER m_autoCategorize NOTIFY settingsChanged)
    Q_PROPERTY(bool categoryLocked MEMBER m_categoryLocked NOTIFY settingsChanged)

    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    // The number field's text.
    Q_PROPERTY(QString number READ number WRITE setNumber NOTIFY numberChanged)
    // The message under the number field ("At most 1000"), "" while the field's text is taken; "Add"
    // waits for a number it takes.
    Q_PROPERTY(QString numberError READ numberError NOTIFY numberErrorChanged)
    Q_PROPERTY(bool syncEnabled MEMBER m_syncEnabled NOTIFY syncEnabledChanged)
    // The message under the content field, "" for none.
    Q_PROPERTY(QString contentError READ contentError NOTIFY contentErrorChanged)
    // The content is not blank, the number is taken and no save runs.
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY canAddChanged)

    // The names of the live categories, in their order (the chooser puts "Uncategorized" before them).
    Q_PROPERTY(QStringList categoryNames READ categoryNames NOTIFY categoriesChanged)
    // The chooser's entry: 0 for no category, 1 + the index in categoryNames, -1 for a category not listed.
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY categoryChanged)
    Q_PROPERTY(bool categoriesLoading READ categoriesLoading NOTIFY categoriesChanged)
    // The categories' loading failure, "" for none.
    Q_PROPERTY(QString categoriesError READ categoriesError NOTIFY categoriesChanged)

public:
    explicit NewClippingState(QObject *parent = nullptr);
    ~NewClippingState() override;

    void attach(ProviderContainer &scope);
    void classBegin() override {}
    void componentComplete() override;

    QString initialCategory() const { return m_initialCategory; }
    void setInitialCategory(const QString &category);
    QString selectedCategoryText() const;
    QString content() const { return m_content; }
    void setContent(const QString &content);
    QString contentError() const { return m_contentError; }
    QString number() const { return m_number; }
    void setNumber(const QString &number);
    QString numberError() const { return m_numberError; }
    bool canAdd() const;
    QStringList categoryNames() const;
    int categoryIndex() const;
    bool categoriesLoading() const { return m_choices.loading(); }
    QString categoriesError() const { return m_choices.error(); }

    // The selected category, none for the uncategorised clippings.
    const std::optional<Uuid> &selectedCategory() const { return m_selected; }

    // The user's choice in the chooser (an index as categoryIndex); ignored while the chooser is locked.
    Q_INVOKABLE void pickCategory(int index);
    // "Add": stores the clipping and starts a title fetch; true when stored (the dialog closes), false with the
    // duplicate message or a failure's text under the content field.
    Q_INVOKABLE bool add();
    // "Batch import" on the port (a ScreenPort) of the page that opened the dialog, for the chosen category and
    // sync switch; the flow goes on after the dialog has closed.
    Q_INVOKABLE void openBatchImport(QObject *openerPort);

Q_SIGNALS:
    void settingsChanged();
    void contentChanged();
    void numberChanged();
    void numberErrorChanged();
    void syncEnabledChanged();
    void contentErrorChanged();
    void canAddChanged();
    void categoriesChanged();
    void categoryChanged();

private:
    void setContentError(const QString &error);
    void followTextRules();

    ProviderContainer *m_scope = nullptr;
    ClippingCatgChoices m_choices;

    QString m_initialCategory;
    bool m_autoCategorize = true;
    bool m_categoryLocked = false;
    QString m_content;
    QString m_number = QStringLiteral("1");
    QString m_numberError;
    bool m_syncEnabled = true;
    QString m_contentError;
    std::optional<Uuid> m_selected;
    bool m_userPicked = false;
    bool m_saving = false;
};

} // namespace zmk
