#pragma once

#include "ui/row_model.h"

// A number field of an editor's form, with the text that it shows.
struct FieldRow {
    Q_GADGET
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, text)

    bool operator==(const FieldRow&) const = default;
};

// An entry of an editor's list: what it shows, and a second text beside it.
struct EntryRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, detail)

    bool operator==(const EntryRow&) const = default;
};
