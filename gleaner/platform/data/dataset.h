// Datasets: a component with an ordered list of fields that can be opened and closed, and whose
// rows are read on demand. How the data is reached belongs to subclasses (TSqlDataSet over Qt
// SQL); this class holds the field list, the lookup by name, the open/close cycle that subclasses
// fill in, and the row access that views such as the data grid read through.
#pragma once

#include "gleaner/export.h"

#include "gleaner/platform/data/field.h"
#include "gleaner/platform/objectmodel/component.h"

#include <QVariant>

#include <vector>

namespace Gleaner {

/// The ordered fields of a dataset.
class GLEANER_EXPORT TFields {
public:
    int Count() const { return static_cast<int>(FFields.size()); }
    /// The field at Index, from 0; EListError when out of range.
    TField *Fields(int Index) const;

private:
    friend class TDataSet;
    std::vector<TField *> FFields;
};

/// A dataset without data of its own: it holds the fields and runs the open/close cycle.
class GLEANER_EXPORT TDataSet : public TComponent {
    Q_OBJECT
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
public:
    /// A closed dataset without fields, owned by Owner (none allowed).
    explicit TDataSet(QObject *Owner = nullptr);
    /// Destroys the fields the dataset made itself; persistent fields are left to their owner
    /// (this dataset, so they go too). Subclasses that hold data close in their own destructor.
    ~TDataSet() override;

    /// The fields in order: the persistent fields (owned by the dataset, in creation order),
    /// followed by the fields the dataset made when it opened.
    const TFields &Fields() const { return FFields; }
    /// The first field whose FieldName equals FieldName without regard to letter case, or none.
    TField *FindField(const QString &FieldName) const;
    /// As FindField; EDatabaseError "Field '<FieldName>' not found" when there is none.
    TField *FieldByName(const QString &FieldName) const;

    /// Whether the dataset is open; false by default. Setting it opens or closes. While a form
    /// file is being read the stored value waits and the dataset opens in Loaded.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /// Opens the dataset (nothing when open): InternalOpen, then AfterOpen. When InternalOpen
    /// raises, the fields it made are destroyed, the dataset stays closed and the error passes on.
    void Open();
    /// Closes the dataset (nothing when closed): BeforeClose, InternalClose, the fields the
    /// dataset made are destroyed, then AfterClose.
    void Close();

    /// The rows read so far; 0 while closed. A dataset without data of its own has none.
    virtual int FetchedRowCount() const;
    /// Whether the open dataset may hold rows not read yet; false by default.
    virtual bool CanFetchMore() const;
    /// Reads up to MaxRows further rows and returns how many it read (0 once all are read or
    /// while closed); reads nothing by default. Subclasses raise EDatabaseError when their data
    /// fails on the way.
    virtual int FetchMore(int MaxRows);
    /// The value of Field in row Row (from 0) of the rows read so far, in the form the field's
    /// type stands for (see FieldValue); null for a row not read or a field not of this dataset,
    /// and always null by default.
    virtual QVariant Value(int Row, const TField *Field) const;

    /// Stored-condition: form files hold Active only when true.
    Q_INVOKABLE bool IsActiveStored() const { return FActive; }

Q_SIGNALS:
    /// The dataset has opened and its fields are there.
    void AfterOpen();
    /// The dataset is about to close; its fields and data are still there.
    void BeforeClose();
    /// The dataset has closed; the fields it made are gone.
    void AfterClose();

protected:
    /// Reaches the data. When the dataset has no fields yet (no persistent fields) it makes
    /// them with CreateField. Does nothing by default: a plain dataset holds only its
    /// persistent fields.
    virtual void InternalOpen();
    /// Lets go of the data. Does nothing by default.
    virtual void InternalClose();
    /// Appends a field the dataset makes itself (not owned by anything, not written to form
    /// files); it lives until the dataset closes.
    TField *CreateField(const QString &FieldName, TFieldType DataType);
    /// Opens when a form file stored Active as true.
    void Loaded() override;

private:
    friend class TField;
    void AddField(TField *Field);
    void RemoveField(TField *Field);
    void DestroyCreatedFields();

    TFields FFields;
    std::vector<TField *> FCreatedFields;
    bool FActive = false;
    bool FStreamedActive = false;
};

} // namespace Gleaner
