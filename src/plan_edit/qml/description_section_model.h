#pragma once

// The view model of the plan editor's "Description" section (`DescriptionSection.qml`): which editor the draft's
// description takes (a clipping source with its format, a list of texts, or the plain text field), what each shows,
// and the section's actions on the page's screen port: "Edit" of a list (the multi-line text page, one description per
// line, without "From File"), the source card (the clipping category's page) and the "Current" counter.
//
// Edits that do not fit the description's shape are dropped by the draft itself: the plain field shows "error
// behavior" for a description it cannot read, and typing there changes nothing.

#include "plan_draft_block.h"
#include "platform/screen_port.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariant>

namespace zmk {

class DescriptionSectionModel : public PlanDraftBlock
{
    Q_OBJECT
    QML_ELEMENT
    // The page's screen port (a zmk::ScreenPort).
    Q_PROPERTY(QObject *port READ port WRITE setPort NOTIFY portChanged)
    // "source", "list" or "text", in that order of reading.
    Q_PROPERTY(QString shape READ shape NOTIFY changed)
    // The items of a list of texts.
    Q_PROPERTY(QStringList lines READ lines NOTIFY changed)
    // The header's count of a list ("Total 3 items"); empty for the other shapes.
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // The plain field's text: the description, or "error behavior".
    Q_PROPERTY(QString plainText READ plainText NOTIFY changed)
    // A source: the card's two lines ("Clippings" for a clipping source) and its format ("" for none).
    Q_PROPERTY(QString sourceTitle READ sourceTitle NOTIFY changed)
    Q_PROPERTY(QString sourceName READ sourceName NOTIFY changed)
    Q_PROPERTY(QString format READ format NOTIFY changed)
    // The "Current" row (a source or a list): the plan's index, undefined for none.
    Q_PROPERTY(bool showCurrent READ showCurrent NOTIFY changed)
    Q_PROPERTY(QVariant index READ index NOTIFY changed)
    // The text page is open.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    using PlanDraftBlock::PlanDraftBlock;

    QObject *port() const { return m_port; }
    void setPort(QObject *port);
    QString shape() const;
    QStringList lines() const;
    QString countText() const;
    QString plainText() const;
    QString sourceTitle() const;
    QString sourceName() const;
    QString format() const;
    bool showCurrent() const { return shape() != QLatin1String("text"); }
    QVariant index() const;
    bool busy() const { return m_busy; }

    // The header's count in the current language: "Total 1 item", "Total 3 items".
    static QString itemCountText(qsizetype count);

    // Typing in the plain field and in "Format": the text as typed.
    Q_INVOKABLE void setDescText(const QString &text);
    Q_INVOKABLE void setDescFormat(const QString &text);
    // The "Current" row's change: null or undefined resets, a number steps (an absent index counting as 0).
    Q_INVOKABLE void stepIndex(const QVariant &step);
    // "Edit" of a list.
    Q_INVOKABLE void editLines();
    // A tap on the source card.
    Q_INVOKABLE void openSource();

    QCoro::Task<void> runEditLines();
    QCoro::Task<void> runOpenSource();

Q_SIGNALS:
    void portChanged();
    void busyChanged();

private:
    void setBusy(bool busy);

    QPointer<ScreenPort> m_port;
    bool m_busy = false;
};

} // namespace zmk
