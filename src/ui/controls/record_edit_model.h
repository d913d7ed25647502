#pragma once

// The base of the editors that open one stored record by its id: an `EntityEditModel` of the common editor frame
// that reads its scope (the engine's, found when the component completes, or one given with `attach`) and loads the
// record once it has both the scope and a non-empty id, again whenever the id changes.
//
// An editor says how it loads (`load`: it reads the record, marks what it found with `setFound`, replaces its edit
// state and then signals `loadedChanged`) and what it follows in its scope besides (`attached`, called once by
// `attach` before the first load). Its id property reads `recordId` and writes `setRecordId`.
//
// Its own base, `ScopedEditModel`, owns only the scope: an editor that is handed its record rather than its id (the
// page read it before) stands on that.

#include "platform/reactive/provider.h"
#include "ui/controls/entity_edit_model.h"

#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace zmk {

class ScopedEditModel : public EntityEditModel, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each editor makes its own edit model")
    Q_INTERFACES(QQmlParserStatus)

public:
    ~ScopedEditModel() override;

    void classBegin() override {}
    // Attaches to the engine's scope unless `attach` was called before.
    void componentComplete() override;
    // Reads `scope` from now on (it outlives the model) and follows what the editor follows.
    virtual void attach(ProviderContainer &scope);

protected:
    ScopedEditModel(std::unique_ptr<EntityEditState> state, QObject *parent);

    // What the editor follows in its scope; nothing by default.
    virtual void attached(ProviderContainer &scope) {}

    // The scope attached; null before.
    ProviderContainer *scope() const { return m_scope; }

private:
    ProviderContainer *m_scope = nullptr;
};

class RecordEditModel : public ScopedEditModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each editor makes its own edit model")
    // The record was looked for; `found` tells whether it is stored.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool found READ found NOTIFY loadedChanged)

public:
    ~RecordEditModel() override;

    // Reads `scope` from now on, follows what the editor follows, and loads.
    void attach(ProviderContainer &scope) override;

    bool loaded() const { return m_loaded; }
    bool found() const { return m_found; }

Q_SIGNALS:
    void loadedChanged();

protected:
    RecordEditModel(std::unique_ptr<EntityEditState> state, QObject *parent);

    // Reads the record of `recordId()` from `scope()` (both are there) and shows it.
    virtual void load() = 0;

    const QString &recordId() const { return m_recordId; }
    // A new id loads again; the same id does nothing.
    void setRecordId(const QString &id);
    // Loads when the scope and an id are there; nothing otherwise.
    void reload();
    // The record was looked for and was found or not (without signalling: `load` signals once it has shown it).
    void setFound(bool found)
    {
        m_loaded = true;
        m_found = found;
    }

private:
    QString m_recordId;
    bool m_loaded = false;
    bool m_found = false;
};

} // namespace zmk
