#pragma once

#include "plan/task_wrapper.h"
#include "task/countdown/task_countdown.h"
#include "task/task_row.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace zmk {

class CountdownService;

// The state of one day item's row (TaskListRow.qml): its item, what it shows and the actions it offers, from
// the row rules of task/task_row.h. It follows the day shown (the start action's label), the selection and the
// task's countdown. Actions go to the store operations of the "DayItems" context.
class TaskRowModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The day item (a DayItemValue).
    Q_PROPERTY(QVariant item READ item WRITE setItem NOTIFY itemChanged)
    // The list is selecting items: the selection circle leads; no slide actions and no menu.
    Q_PROPERTY(bool selectionMode READ selectionMode WRITE setSelectionMode NOTIFY flagsChanged)
    // No leading control and no slide actions; the menu stays.
    Q_PROPERTY(bool hideControls READ hideControls WRITE setHideControls NOTIFY flagsChanged)
    // The theme colours behind the row's colours.
    Q_PROPERTY(QColor textColor MEMBER m_textColor WRITE setTextColor NOTIFY themeChanged)
    Q_PROPERTY(QColor doneTextColor MEMBER m_doneTextColor WRITE setDoneTextColor NOTIFY themeChanged)
    Q_PROPERTY(QColor cardColor MEMBER m_cardColor WRITE setCardColor NOTIFY themeChanged)
    Q_PROPERTY(QColor doneCardColor MEMBER m_doneCardColor WRITE setDoneCardColor NOTIFY themeChanged)

    // --- what the row shows ---
    Q_PROPERTY(bool valid READ valid NOTIFY itemChanged)
    // The item's uuid as URL text.
    Q_PROPERTY(QString uuid READ uuid NOTIFY itemChanged)
    Q_PROPERTY(bool potential READ potential NOTIFY itemChanged)
    Q_PROPERTY(bool done READ done NOTIFY itemChanged)
    Q_PROPERTY(bool gone READ gone NOTIFY itemChanged)
    Q_PROPERTY(bool subItem READ subItem NOTIFY itemChanged)
    Q_PROPERTY(bool inConflict READ inConflict NOTIFY itemChanged)
    Q_PROPERTY(bool hidden READ hidden NOTIFY itemChanged)
    Q_PROPERTY(QString title READ title NOTIFY itemChanged)
    Q_PROPERTY(QColor foreground READ foreground NOTIFY colorsChanged)
    Q_PROPERTY(QColor background READ background NOTIFY colorsChanged)
    Q_PROPERTY(bool hasSubtitle READ hasSubtitle NOTIFY itemChanged)
    Q_PROPERTY(QString timeTakenText READ timeTakenText NOTIFY itemChanged)
    Q_PROPERTY(QString struckStartText READ struckStartText NOTIFY itemChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY itemChanged)
    Q_PROPERTY(bool alarmIcon READ alarmIcon NOTIFY itemChanged)
    Q_PROPERTY(int subCount READ subCount NOTIFY itemChanged)
    // "none", "selectionCircle", "countdownBadge" or "doneControl".
    Q_PROPERTY(QString leading READ leading NOTIFY leadingChanged)
    // "checked", "emptyCircle" or "ringMarker".
    Q_PROPERTY(QString doneIcon READ doneIcon NOTIFY itemChanged)
    // The start pane's action ("abandon", "today", "tomorrow", "nextDay"), empty for no start pane.
    Q_PROPERTY(QString startAction READ startAction NOTIFY actionsChanged)
    Q_PROPERTY(QStringList endActions READ endActions NOTIFY actionsChanged)
    Q_PROPERTY(double endSizeFactor READ endSizeFactor NOTIFY actionsChanged)
    Q_PROPERTY(QStringList menuActions READ menuActions NOTIFY actionsChanged)
    // The location of the item's editor.
    Q_PROPERTY(QString editLocation READ editLocation NOTIFY itemChanged)

public:
    explicit TaskRowModel(QObject *parent = nullptr);
    ~TaskRowModel() override;

    QVariant item() const { return m_item; }
    void setItem(const QVariant &item);
    bool selectionMode() const { return m_selectionMode; }
    void setSelectionMode(bool on);
    bool hideControls() const { return m_hideControls; }
    void setHideControls(bool on);
    void setTextColor(const QColor &c) { setTheme(m_textColor, c); }
    void setDoneTextColor(const QColor &c) { setTheme(m_doneTextColor, c); }
    void setCardColor(const QColor &c) { setTheme(m_cardColor, c); }
    void setDoneCardColor(const QColor &c) { setTheme(m_doneCardColor, c); }

    bool valid() const { return m_facts.has_value(); }
    QString uuid() const;
    bool potential() const { return m_facts && m_facts->isPotential(); }
    bool done() const { return m_facts && m_facts->done; }
    bool gone() const { return m_facts && m_facts->gone; }
    bool subItem() const { return m_facts && m_facts->hasParent(); }
    bool inConflict() const { return m_facts && m_facts->inConflict; }
    bool hidden() const { return m_facts && m_facts->hidden; }
    QString title() const;
    QColor foreground() const;
    QColor background() const;
    bool hasSubtitle() const { return m_subtitle.has_value(); }
    QString timeTakenText() const;
    QString struckStartText() const;
    QString timeText() const;
    bool alarmIcon() const { return m_subtitle && m_subtitle->alarmIcon; }
    int subCount() const { return m_subtitle ? int(m_subtitle->subCount) : 0; }
    QString leading() const;
    QString doneIcon() const;
    QString startAction() const;
    QStringList endActions() const;
    double endSizeFactor() const;
    QStringList menuActions() const;
    QString editLocation() const;

    // Starts the store operation of an action ("abandon", "copy", …) on the item.
    Q_INVOKABLE void trigger(const QString &action);
    // The done control.
    Q_INVOKABLE void toggleDone();
    // The selection circle.
    Q_INVOKABLE void toggleSelected();
    // A tap on the row: the item's editor over the current page.
    Q_INVOKABLE void openEditor();

Q_SIGNALS:
    void itemChanged();
    void flagsChanged();
    void themeChanged();
    void colorsChanged();
    void leadingChanged();
    void actionsChanged();

private:
    void setTheme(QColor &member, const QColor &value);
    RowThemeColors theme() const;
    void followCountdown();
    void dropCountdown();
    void refreshLeading();

    QVariant m_item;
    std::optional<TaskWrapper> m_wrapper;
    std::optional<TaskRowFacts> m_facts;
    std::optional<TaskRowSubtitle> m_subtitle;
    bool m_selectionMode = false;
    bool m_hideControls = false;
    QColor m_textColor = QColor(0xFF1C1B1F);
    QColor m_doneTextColor = QColor(0xFF79747E);
    QColor m_cardColor = QColor(0xFFFFFFFF);
    QColor m_doneCardColor = QColor(0xFFE7E0EC);
    RowLeading m_leading = RowLeading::none;
    CountdownPtr m_countdown;
    int m_countdownListener = 0;
    CountdownService *m_service = nullptr;
    int m_serviceListener = 0;
};

} // namespace zmk
