/*
 * Gives QML tests an editor over a real plan draft: the given keys replace those in a fresh plan's
 * JSON, and the result becomes the edit state.
 */
#include "plan_blocks_test_support.h"

#include "plan/plan_copy.h"
#include "platform/json.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtQml/qqml.h>

namespace zmk::testing {

namespace {

std::unique_ptr<EntityEditState> draftOf(const QVariantMap &keys)
{
    Json model = PlanModel::create().toJson();
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        // A JSON document needs an array or object at its top, so the value travels in a
        // one-element list: "A" becomes ["A"], and at(0) unwraps it.
        const QByteArray value = QJsonDocument::fromVariant(QVariantList{it.value()}).toJson(QJsonDocument::Compact);
        model[it.key().toStdString()] = Json::parse(value.toStdString()).at(0);
    }
    return std::make_unique<PlanModelDraftNotifier>(PlanModelDraftNotifier::fromPlan(Plan::create(PlanModel::fromJson(model))));
}

} // namespace

TestPlanEditor::TestPlanEditor(QObject *parent) : EntityEditModel(draftOf({}), parent) {}

QString TestPlanEditor::planJson() const
{
    // The reference cast throws std::bad_cast for any other state type.
    return dynamic_cast<const PlanModelDraftNotifier &>(editState()).draft().toJsonText();
}

QVariantMap TestPlanEditor::plan() const
{
    return QJsonDocument::fromJson(planJson().toUtf8()).object().toVariantMap();
}

void TestPlanEditor::start(const QVariantMap &keys)
{
    replaceState(draftOf(keys));
}

void registerPlanBlocksTestTypes()
{
    qmlRegisterType<TestPlanEditor>("Zelmarik.Test", 1, 0, "TestPlanEditor");
}

} // namespace zmk::testing
