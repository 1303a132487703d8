// A dataset over Qt SQL: it runs CommandText on the database that ConnectionString names and
// hands out the result's rows as they are asked for. Opening a statement reads no row; rows come
// in with FetchMore, so a grid over a large table reads only what it shows.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/data/dataset.h"

#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

class TSqlConnection;

class GLEANER_EXPORT TSqlDataSet : public TDataSet {
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE SetConnectionString)
    Q_PROPERTY(QString CommandText READ CommandText WRITE SetCommandText)
public:
    explicit TSqlDataSet(QObject *Owner = nullptr);
    /// Closes the dataset.
    ~TSqlDataSet() override;

    /// Which database to open, in the form connectionstring.h describes; empty by default.
    /// Setting a text that is not a valid connection string, or one whose settings do not suit
    /// its driver (driversettings.h), raises EDatabaseError and keeps the old value. A new value takes effect at the next Open.
    QString ConnectionString() const { return FConnectionString; }
    void SetConnectionString(const QString &Value);
    /// The statement Open runs; empty by default. A new value takes effect at the next Open.
    QString CommandText() const { return FCommandText; }
    void SetCommandText(const QString &Value) { FCommandText = Value; }
    /// Values bound to the "?" placeholders of CommandText, in statement order, when Open runs
    /// it; none by default (the statement runs as it stands). Not stored in form files.
    QVariantList BoundValues() const { return FBoundValues; }
    void SetBoundValues(const QVariantList &Value) { FBoundValues = Value; }

    /// The rows of the result read so far; 0 while closed.
    int FetchedRowCount() const override { return static_cast<int>(FRows.size()); }
    /// Whether the open result may hold rows not read yet.
    bool CanFetchMore() const override { return FQuery.has_value(); }
    /// Reads up to MaxRows further rows of the result. EDatabaseError with the driver's message
    /// when the database fails on the way.
    int FetchMore(int MaxRows) override;
    /// The value of Field in row Row of the result (see TDataSet::Value).
    QVariant Value(int Row, const TField *Field) const override;

    Q_INVOKABLE bool IsConnectionStringStored() const { return !FConnectionString.isEmpty(); }
    Q_INVOKABLE bool IsCommandTextStored() const { return !FCommandText.isEmpty(); }

protected:
    /// Connects, has the database check that CommandText is one statement that only reads (see
    /// readingstatement.h: nothing of a refused statement runs), runs it with BoundValues bound,
    /// if any, on the servers in a read-only transaction that ends with the last row read or the
    /// close, and sets up the fields: the persistent fields, each matched to the result column of
    /// its FieldName without regard to letter case, or else one field per
    /// column with the column's type. Reads no row. EDatabaseError with the driver's message
    /// when the connection or the statement fails, "CommandText is empty", the check's message,
    /// or "Field '<name>' not found" for a persistent field without column; nothing stays
    /// connected then.
    void InternalOpen() override;
    /// Lets go of the rows, the result and the connection.
    void InternalClose() override;

private:
    // The statement to run once the engine has checked that CommandText only reads.
    QString CheckedStatement(const QSqlDatabase &Database) const;
    // Runs Statement on FQuery, binding BoundValues when there are any.
    bool Run(const QString &Statement);
    void MatchPersistentFields();
    void CreateFieldsFromColumns();

    QString FConnectionString;
    QString FCommandText;
    QVariantList FBoundValues;
    std::unique_ptr<TSqlConnection> FConnection;
    // Present while the result may hold unread rows; forward-only, so the driver keeps no copy
    // of the rows behind the current one.
    std::optional<QSqlQuery> FQuery;
    // For each field, in the order of Fields(), the result column it reads.
    std::vector<int> FColumnOfField;
    QHash<const TField *, int> FFieldIndex;
    std::vector<QList<QVariant>> FRows;
};
