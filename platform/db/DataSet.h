#pragma once
#include "Field.h"
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

class TDataSource;
class TDatabase;
class TUpdateSQL;
class ResultSet;

enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

enum TDataEvent {
    deFieldChange,    // info: field index
    deRecordChange,   // the current record's values
    deDataSetChange,  // rows came, went or were reordered: read everything again
    deDataSetScroll,  // the current record moved
    deUpdateRecord,   // controls write their pending text into their fields
    deUpdateState,    // state changed
    deRowInserted,    // info: row index (0-based)
    deRowDeleted,     // info: row index (0-based)
    deRowsAppended,   // rows read later came at the end; info: the first one's index
};

enum TLocateOption { loCaseInsensitive = 1 };

// Rows of a statement held on the client, with a current record, the states
// browse / edit / insert, old and new values and, with CachedUpdates, the
// changes kept until ApplyUpdates writes them through the update object.
class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    using Event = std::function<void(TDataSet*)>;
    // The events the forms bind; rebindable at any time. AfterRowsRead: rows
    // read after the open came in (Reading() tells whether more will).
    Event AfterOpen, AfterInsert, BeforePost, AfterPost, BeforeDelete, AfterDelete, AfterRowsRead;

    // Rows read at the open and by each GetNextPacket; -1 reads them all at
    // the open. Whatever needs every row (Last, Locate, editing, the end of a
    // First/Next walk, another statement on the connection) reads the rest.
    int PacketRecords = -1;
    // Rows are read once, forward: each packet read lets go of the rows read
    // before it, so a reading of any length holds one packet at a time (an
    // export of a million rows). First, Last and Locate see only the packet held.
    bool UniDirectional = false;
    bool Reading() const { return reading_; }
    int GetNextPacket();  // rows read
    void FetchAll();

    TDataSetState State() const { return state_; }
    bool Active() const { return state_ != dsInactive; }
    void Open();
    void Close();
    void setActive(bool active) { active ? Open() : Close(); }

    // Fields of the open dataset, in statement order.
    int FieldCount() const { return int(fields_.size()); }
    TField* Fields(int index) const { return fields_.at(index).get(); }
    TField* FindField(const QString& name) const;  // case-insensitive
    TField& FieldByName(const QString& name);  // throws when absent
    const TField& FieldByName(const QString& name) const;
    QStringList FieldNames() const;

    // Navigation. RecNo counts from 1; 0 when empty.
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const { return eof_; }
    int RecNo() const { return isEmptyRows() ? 0 : current_ + 1; }
    void setRecNo(int recNo);
    int RecordCount() const { return int(rows_.size()); }
    bool IsEmpty() const { return rows_.empty(); }
    bool Locate(const QString& fieldNames, const QVariantList& values, int options = 0);

    // Editing.
    void Append();
    void Insert();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode();  // posts an edit in progress
    bool Modified() const { return modified_; }

    // Cached updates.
    bool CachedUpdates = false;
    TUpdateSQL* UpdateObject = nullptr;
    bool UpdatesPending() const { return !pending_.empty(); }
    void ApplyUpdates();   // one statement per changed row, in change order
    void CommitUpdates();  // the applied changes become the fetched values
    void CancelUpdates();  // every row back as fetched

    // Values of any row, for grids and reports that draw rows not current.
    QVariant valueAt(int row, int field) const;
    void DisableControls();
    void EnableControls();

    // The database the dataset works through (for update statements).
    virtual TDatabase* database() const { return nullptr; }

    // Data sources hear of every change.
    void attach(TDataSource* source);
    void detach(TDataSource* source);

protected:
    // A descendant fetches its rows (the first packet when PacketRecords > 0)
    // and returns them with the column layout; `more`: rows remain to read.
    virtual std::shared_ptr<ResultSet> fetch(bool& more) = 0;
    // Appends the next packet; false when no row remains after it.
    virtual bool fetchNext(ResultSet& rows, bool all);
    // The rows not read yet are not wanted.
    virtual void stopFetching() {}
    void notify(TDataEvent event, long info = 0);

private:
    friend class TField;
    // Where Open registered; a DatabaseName changed while open must not leave
    // the old database holding this data set.
    QPointer<TDatabase> openedOn_;
    // What a row holds besides the fetched values, once it is edited or made here.
    struct RowEdits {
        std::vector<QVariant> values;    // empty: as fetched
        std::vector<QVariant> original;  // empty: as fetched (null when made here)
        std::vector<char> blobModified;  // empty: none
    };
    // Kept small: a list of a million rows holds one of these per row.
    struct Row {
        quint64 id = 0;
        int fetched = -1;  // row of the result, -1 when made here
        int deletedAt = -1;  // position it had, for CancelUpdates
        enum Status : quint8 { Unchanged, Modified, Inserted } status = Unchanged;
        std::unique_ptr<RowEdits> edits;  // null: as fetched

        Row() = default;
        Row(Row&&) noexcept = default;
        Row& operator=(Row&&) noexcept = default;
        Row(const Row& other)
            : id(other.id), fetched(other.fetched), deletedAt(other.deletedAt), status(other.status),
              edits(other.edits ? std::make_unique<RowEdits>(*other.edits) : nullptr)
        {
        }
        Row& operator=(const Row& other) { return *this = Row(other); }

        RowEdits& edit()
        {
            if (!edits) edits = std::make_unique<RowEdits>();
            return *edits;
        }
        bool hasValues() const { return edits && !edits->values.empty(); }
    };
    enum class ChangeKind { Insert, Modify, Delete };
    struct Change {
        quint64 rowId;
        ChangeKind kind;
    };

    bool isEmptyRows() const { return rows_.empty(); }
    Row& currentRow();
    const Row& currentRow() const;
    QVariant fetchedValue(const Row& row, int field) const;
    QVariant rowValue(const Row& row, int field) const;
    QVariant originalValue(const Row& row, int field) const;
    // The row's own copy of its values, made from the fetched ones on first change.
    void holdValues(Row& row) const;
    void setFieldValue(int field, const QVariant& value);
    bool fieldBlobModified(int field) const;
    void checkActive() const;
    void buildFields();
    void moveTo(int index);
    void beginInsert(bool append);
    void record(const Row& row, ChangeKind kind);
    void addFetchedRows(int from, int to);
    void stopReading();
    int readPacket(bool all);
    void applyOne(const Change& change);
    void notifyScroll();

    TDataSetState state_ = dsInactive;
    std::shared_ptr<ResultSet> result_;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<Row> rows_;
    std::vector<Row> deleted_;        // deleted rows kept for apply and cancel
    std::vector<Change> pending_;     // in change order
    std::unique_ptr<Row> editBackup_;  // the record before Edit
    int current_ = 0;
    bool eof_ = true;
    bool modified_ = false;
    quint64 nextRowId_ = 1;
    int disableCount_ = 0;
    bool reading_ = false;
    std::vector<TDataSource*> sources_;
};
