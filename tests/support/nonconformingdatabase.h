// A PostgreSQL database of its own on the test run's server whose sessions all start with
// standard_conforming_strings off, as ALTER DATABASE sets it (escape_string_warning off too, so
// that the server sends no warning for each backslash in a '...' text). Dropped with the object.
#pragma once

#include "gleaner/platform/data/sqlconnection_p.h"

#include <QString>

#include <memory>

class TNonconformingDatabase {
public:
    /// std::runtime_error when it cannot be made (GLEANER_TEST_PG is not set, say).
    TNonconformingDatabase();
    ~TNonconformingDatabase();
    TNonconformingDatabase(const TNonconformingDatabase &) = delete;
    TNonconformingDatabase &operator=(const TNonconformingDatabase &) = delete;

    /// The connection string of a dataset that works on it.
    const QString &ConnectionString() const { return FConnectionString; }

private:
    QString FName;
    QString FConnectionString;
    std::unique_ptr<Gleaner::TSqlConnection> FServer;
};
