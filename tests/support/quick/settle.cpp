#include "settle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJSEngine>
#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtQuickTest/quicktest.h>
#include <QTest>

namespace zmk::testing {
namespace {

// The Qt Quick classes are private; their names and properties are what QML sees of them too.
bool isA(const QObject *object, const char *className)
{
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (qstrcmp(meta->className(), className) == 0)
            return true;
    }
    return false;
}

bool flag(const QObject *object, const char *name)
{
    return object->property(name).toBool();
}

QString named(const QObject *object)
{
    const QString name = object->objectName();
    QString kind = QString::fromLatin1(object->metaObject()->className());
    // "TitleBar_QMLTYPE_12" and the like: the type's own name is enough.
    if (const qsizetype cut = kind.indexOf(QLatin1String("_QML")); cut > 0)
        kind.truncate(cut);
    return name.isEmpty() ? kind : kind + QLatin1String(" \"") + name + QLatin1Char('"');
}

// What `object` itself still does, or "".
QString movingItself(const QObject *object)
{
    // Loading = 2 for images and loaders alike.
    constexpr int loading = 2;
    if (isA(object, "QQuickPopup")) {
        if (flag(object, "visible") && !flag(object, "opened"))
            return named(object) + QLatin1String(" opens or closes");
    } else if (isA(object, "QQuickTransition")) {
        if (flag(object, "running"))
            return named(object) + QLatin1String(" runs");
    } else if (isA(object, "QQuickAbstractAnimation")) {
        // Animation.Infinite (a busy indicator's turn) never ends: it is no motion to wait for.
        if (flag(object, "running") && !flag(object, "paused") && object->property("loops").toInt() >= 0)
            return named(object) + QLatin1String(" runs");
    } else if (isA(object, "QQuickFlickable") || isA(object, "QQuickPathView") || isA(object, "QQuickTumbler")) {
        if (flag(object, "moving"))
            return named(object) + QLatin1String(" moves");
    } else if (isA(object, "QQuickStackView")) {
        if (flag(object, "busy"))
            return named(object) + QLatin1String(" changes its page");
    } else if (isA(object, "QQuickImageBase") || isA(object, "QQuickLoader")) {
        if (object->property("status").toInt() == loading)
            return named(object) + QLatin1String(" loads");
    }
    return {};
}

class Walk
{
public:
    QString from(QObject *object)
    {
        if (!object || seen.contains(object))
            return {};
        seen.insert(object);
        if (QString what = movingItself(object); !what.isEmpty())
            return what;
        if (auto *window = qobject_cast<QQuickWindow *>(object)) {
            if (QString what = from(window->contentItem()); !what.isEmpty())
                return what;
        }
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            // A pop-up's item stands in the window's overlay; the pop-up itself is its parent object.
            if (isA(object, "QQuickPopupItem")) {
                if (QString what = from(object->parent()); !what.isEmpty())
                    return what;
            }
            const QList<QQuickItem *> items = item->childItems();
            for (QQuickItem *child : items) {
                if (QString what = from(child); !what.isEmpty())
                    return what;
            }
        }
        // Transitions, animations, pop-ups and windows declared in an object are its children.
        const QObjectList children = object->children();
        for (QObject *child : children) {
            if (QString what = from(child); !what.isEmpty())
                return what;
        }
        return {};
    }

private:
    QSet<QObject *> seen;
};

// The window that shows `object`, or, for one not shown yet, the object itself.
QObject *sceneOf(QObject *object)
{
    for (QObject *at = object; at; at = at->parent()) {
        if (auto *window = qobject_cast<QQuickWindow *>(at))
            return window;
        if (auto *item = qobject_cast<QQuickItem *>(at)) {
            if (item->window())
                return item->window();
        }
    }
    if (object && isA(object, "QQuickPopup")) {
        if (auto *item = qvariant_cast<QQuickItem *>(object->property("parent")); item && item->window())
            return item->window();
    }
    return object;
}

} // namespace

QString Settle::moving(QObject *item) const
{
    if (!item)
        return QStringLiteral("no item");
    QObject *scene = sceneOf(item);
    if (QString what = Walk().from(scene); !what.isEmpty())
        return what;
    // Layouts and positioners place their items when the window polishes them, before its next frame.
    if (auto *window = qobject_cast<QQuickWindow *>(scene); window && QQuickTest::qIsPolishScheduled(window))
        return QStringLiteral("the layout waits for its polish");
    return {};
}

void Settle::settle(QObject *item, int limitMillis)
{
    // Rest counts when two looks find it with the events that came meanwhile handled before each: what an action
    // posted (a queued call, a promise's continuation, a deferred deletion) has run, and whatever it started is
    // seen.
    const QDeadlineTimer deadline(limitMillis);
    int calmLooks = 0;
    while (calmLooks < 2) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!settled(item)) {
            calmLooks = 0;
            if (deadline.hasExpired())
                break;
            // The next frame of what moves comes from a timer.
            QTest::qWait(5);
            continue;
        }
        ++calmLooks;
    }
    if (calmLooks >= 2)
        return;
    if (QJSEngine *engine = qjsEngine(item))
        engine->throwError(QStringLiteral("The scene did not come to rest: %1").arg(moving(item)));
}

void registerQuickTestSupport()
{
    static Settle settle;
    qmlRegisterSingletonInstance("Zelmarik.Test", 1, 0, "Settle", &settle);
}

} // namespace zmk::testing
