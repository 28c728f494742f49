#pragma once

#include "ui/row_model.h"

// A number field of an editor's form, with the text that it shows.
struct FieldRow {
    Q_GADGET
    ROW_FIELD(QString, labelKey)
    ROW_FIELD(QString, text)

    bool operator==(const FieldRow&) const = default;
};

// An entry of an editor's list: the record's name, a second text beside it, and the name in the player's language
// where the record's name is not what the player reads.
struct EntryRow {
    Q_GADGET
    ROW_FIELD(QString, name)
    ROW_FIELD(QString, detail)
    ROW_FIELD(QString, title)

    bool operator==(const EntryRow&) const = default;
};
