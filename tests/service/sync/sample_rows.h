/*
 * Builds JSON sample rows whose ids are written as short placeholders and expanded before parsing.
 * A number goes through wireId to become base64 text, withIds applies that to a whole document,
 * and sampleRows feeds it one row for each table. The same numbers work in a test's own rows, so
 * those can refer to the samples or be looked up by number.
 */
#pragma once

// Rows of every synced table in their wire form, as the tests of the wire rows and the data set use them: "@n" in
// a text stands for the base64 text of the id whose last byte is n.

#include "model/record_test_helpers.h"
#include "platform/json.h"

#include <QString>

namespace zmk::test {

// The base64 text of idOf(n).
inline QString wireId(int n)
{
    // The number is narrowed to one byte, so values from 0 to 255 give distinct ids.
    return idOf(uint8_t(n)).toBase64();
}

// JSON text with every "@n" (n: one or two digits) replaced by wireId(n).
inline Json withIds(const char *text)
{
    // The replacement works on the raw text, so a placeholder is expanded wherever it stands, even
    // inside a content string.
    QString out = QString::fromUtf8(text);
    // Counting down matters: with 1 first, "@12" would become the id of 1 followed by a stray 2.
    // Base64 has no "@", so text already inserted is never matched again. "@0" is left as it is.
    for (int n = 99; n >= 1; --n)
        out.replace(QStringLiteral("@%1").arg(n), wireId(n));
    return parseJson(out);
}

// One full row per table, every key present, in the order of the table's columns.
inline Json sampleRows()
{
    // The rows refer to each other by number: the task @6 belongs to plan @4, which sits in
    // category @2 and counts towards progress @3, and the log @10 points to both @3 and @6. The
    // ids @11, @12 and @13 are references with no row of their own here. Each updated_at ends in
    // the number of its row's id, which makes a mixed-up row easy to spot. Columns such as json,
    // style and rules hold JSON as text, so their inner quotes stay escaped and they parse as
    // strings, not as objects.
    return withIds(R"({
 "eventsInDay": [{"uuid": "@1", "updated_at": 1700000000001, "created_at": 1700000000000, "version": 3,
   "sync_status": "applied", "last_modified_by": "dev-a", "enable_sync": true, "timezone": "Asia/Tokyo",
   "date": "2024-03-05", "plan_is_updated": true}],
 "planCategories": [{"uuid": "@2", "updated_at": 1700000000002, "created_at": 1700000000000, "version": 1,
   "sync_status": "applied", "last_modified_by": "dev-a", "enable_sync": true, "name": "Work", "desc": "office",
   "seq": 3, "closed": false, "deleted": false, "plan_pack_id": "@9", "variables_json": "{\"who\":\"Ana\"}"}],
 "taskProgressSituations": [{"uuid": "@3", "updated_at": 1700000000003, "created_at": 1700000000000,
   "version": 4, "sync_status": "conflict", "last_modified_by": "", "enable_sync": false, "name": "Running",
   "desc": "km run", "duration": 60000, "times": 2, "int_value": 5, "float_value": 1.5, "int_sum": 7,
   "float_sum": 2.25, "duration_sum": 120000, "times_sum": 4, "unit": "km", "mode": "custom_float",
   "direction": "forward", "seq": 1, "deleted": false}],
 "taskProgressLogs": [{"uuid": "@10", "updated_at": 1700000000010, "created_at": 1700000000000, "version": 1,
   "sync_status": "applied", "last_modified_by": "dev-a", "enable_sync": true, "progress_id": "@3",
   "delta4duration": 60000, "delta4int": 2, "delta4float": 0.5, "delta4times": 1, "reason": "taskLink",
   "reverted_log_id": "@11", "related_task_id": "@6"}],
 "planInfos": [{"uuid": "@4", "updated_at": 1700000000004, "created_at": 1700000000000, "version": 2,
   "sync_status": "pending", "last_modified_by": "", "enable_sync": true, "timezone": "Europe/Berlin",
   "seq": 1024, "json": "{\"desc\":\"Water plants\"}", "tags_joined": "home,garden", "category": "@2",
   "off": false, "deleted": false, "comment": "weekly", "pack_plan_path": "garden/1", "progress_id": "@3",
   "parent_id": "@12", "pg_reason": "proposed"}],
 "independentTasks": [{"uuid": "@6", "updated_at": 1700000000006, "created_at": 1700000000000, "version": 5,
   "sync_status": "rejected", "last_modified_by": "dev-c", "enable_sync": true, "timezone": "",
   "time_type": "floating", "start_at_utc": 1709600000000, "local_date": "2024-03-05",
   "local_time": "09:30:00", "plan_pk": "@4", "seq": 2048, "content": "Call Ana",
   "assign": "{\"to\":\"myself\",\"via\":\"app\"}", "style": "{\"color\":1}", "tags_joined": "phone",
   "done": true, "deleted": false, "progress_id": "@3", "parent_id": "@13", "completed_at": 1709600001000,
   "pg_reason": "planned"}],
 "globalOrders": [{"uuid": "@20", "updated_at": 1700000000020, "created_at": 1700000000000, "version": 1,
   "sync_status": "applied", "last_modified_by": "dev-a", "enable_sync": true, "entity_type": "task",
   "entity_uuid": "@6", "seq": 128}],
 "clippingCategories": [{"uuid": "@7", "updated_at": 1700000000007, "created_at": 1700000000000,
   "version": 1, "sync_status": "applied", "last_modified_by": "dev-a", "enable_sync": true, "name": "Quotes",
   "rules": "[\"http\"]", "dedup": false, "should_process": false, "seq": 2, "deleted": false}],
 "clippingItems": [{"uuid": "@8", "updated_at": 1700000000008, "created_at": 1700000000000, "version": 1,
   "sync_status": "ignore", "last_modified_by": "dev-a", "enable_sync": true, "content": "To be or not",
   "number": 2, "used": 1, "category_id": "@7", "processed_status": "processed",
   "info": "{\"title\":\"Hamlet\"}", "seq": 3, "deleted": true}],
 "planPackages": [{"uuid": "@9", "updated_at": 1700000000009, "created_at": 1700000000000, "version": 6,
   "sync_status": "applied", "last_modified_by": "dev-a", "enable_sync": false, "name": "Garden",
   "description": "plants", "format_version": 2, "package_version": "1.2.0", "author": "me",
   "idempotent": false, "variables_json": "[{\"name\":\"who\"}]", "plans_json": "[]",
   "public_tags_json": "[\"home\"]", "seq": 5, "deleted": false}]
})");
}

} // namespace zmk::test
