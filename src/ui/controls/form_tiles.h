#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace zmk {

// The rules of the shared form rows (the QML singleton "FormTiles"); the tiles only lay them out. Dates are
// "YYYY-MM-DD" texts, durations seconds.
class FormTiles : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FormTiles(QObject *parent = nullptr) : QObject(parent) {}

    // The date text of "From Day": empty without a date (the field shows "Unspecified"); the year alone for the
    // unit "year" on 1 January, "YYYY-MM" for the unit "month" on the first of a month, else "YYYY-MM-DD".
    Q_INVOKABLE static QString fromDayText(const QString &date, const QString &unit);
    // The compact form of a duration ("1h30m", "45s").
    Q_INVOKABLE static QString durationText(double seconds);
    // The avatar's letter: the first user-perceived character of the name (one grapheme cluster) in upper case;
    // empty for no name.
    Q_INVOKABLE static QString avatarLetter(const QString &name);
    // The reason a progress link shows: the given one ("planned" or "proposed"), else planned for a plan and
    // proposed for a task.
    Q_INVOKABLE static QString shownReason(const QString &reason, bool isPlan);
    // A plan's reason can always be changed, a task's only where the tile is editable.
    Q_INVOKABLE static bool reasonEnabled(bool isPlan, bool editable) { return isPlan || editable; }
    // A press turns planned into proposed and anything else into planned.
    Q_INVOKABLE static QString nextReason(const QString &reason);
};

} // namespace zmk
