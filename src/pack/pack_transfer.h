#pragma once

// A pack manifest moved in and out of the pack editor as text: the import of pasted or loaded JSON or YAML into the
// editor's draft, and the export file's name. The delivery of the exported text (clipboard or a file in the download
// folder, with its notice) is the exports' shared one (settings/data_transfer/export_delivery.h).

#include "pack/pack_draft.h"
#include "pack/plan_pack.h"

#include <QDateTime>
#include <QString>

namespace zmk {

// The import page's answer for `text`: "" for a text of blanks only (nothing happens), "success" once the manifest
// read from the text replaced the draft's manifest (the pack's uuid, order number, trash flag and sync state stay;
// nothing is stored), "Invalid YAML/JSON" for a text that is no readable manifest (syntax, root, format version,
// the reader's bounds, a duplicate key), else "Import failed: " and the failure's text. A failure leaves the draft
// as it was. The answers are in the current UI language.
QString importPlanPackText(PlanPackDraftNotifier &draft, const QString &text);

// The text trimmed, every run of path separators, ':', '*', '?', '"', '<', '>', '|' and white space made one '-'.
QString sanitizeFileNamePart(const QString &text);

// "zmk-<name>-<version>-<yyyyMMddHHmmss>-pack.json" with both parts sanitized and the local time's digits.
QString planPackExportFileName(const PlanPackModel &model, const QDateTime &localTime);

} // namespace zmk
