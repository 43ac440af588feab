#pragma once

#include <QString>

class RecordStore;

// The kept games written out of the store, for the command line and the records
// window. Each returns an empty string, or what went wrong, naming the file. None
// writes to the store or its journal files, by whatever name they are given.

// Every game in the store in `folder` as CSV to `file` ("-": standard output);
// with no store there yet, the header row alone.
QString exportRecords(const QString& folder, const QString& file);

// A copy of the store in `folder`, consistent and whole in one SQLite file,
// written at any moment, while another copy of the game keeps games too; to
// standard output for "-".
QString backupRecords(const QString& folder, const QString& file);

// Every game of an open `store` (none: the header row alone) as CSV to `file`,
// whole or not at all: a file that was there stays as it was until the new one
// is complete.
QString writeCsvFile(const RecordStore* store, const QString& file);

// A backup of an open `store` to `file`, whole or not at all.
QString writeBackupFile(const RecordStore& store, const QString& file);
