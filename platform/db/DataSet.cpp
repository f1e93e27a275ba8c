/*
 * Keeps the rows of a statement in memory behind a cursor, for browsing, editing and saving.
 * Open() takes the result from fetch(), and later packets are added by readPacket(). A row refers
 * to its fetched values by index and gets its own copy once it is edited. Cursor moves go through
 * CheckBrowseMode(), which posts an unfinished edit first. Post() and Delete() send a change at
 * once through applyOne() or, with CachedUpdates, note it in pending_ for ApplyUpdates(), after
 * which CommitUpdates() or CancelUpdates() settles it. Attached sources hear of changes through
 * notify().
 */
#include "DataSet.h"
#include "Database.h"
#include "DataSource.h"
#include "Errors.h"
#include "Params.h"
#include "UpdateSQL.h"
#include "Value.h"
#include "internal/Connection.h"
#include "internal/ResultSet.h"
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <future>
#include <mutex>

namespace {

[[noreturn]] void fail(const char* message) { throw EDatabaseError(message); }

// A list of a million rows takes about 80 ms to free: it goes on a thread of
// its own, so the next search does not wait for it. The library waits for
// the last ones before it is unloaded.
class ReleaseLater {
public:
    ~ReleaseLater()
    {
        for (std::future<void>& release : releases_) release.wait();
    }
    void add(std::shared_ptr<ResultSet> rows)
    {
        const std::lock_guard lock(mutex_);
        // Drops the futures already finished, so the list does not grow with each release. Only
        // ready ones may go: destroying a future from std::async waits for its task.
        std::erase_if(releases_, [](const std::future<void>& release) {
            return release.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        // The future must be kept. Discarded here, it would block until the rows are freed, which
        // is the wait this class avoids.
        releases_.push_back(std::async(std::launch::async, [rows = std::move(rows)]() mutable { rows.reset(); }));
    }

private:
    std::mutex mutex_;
    std::vector<std::future<void>> releases_;
};

void releaseRows(std::shared_ptr<ResultSet> rows)
{
    constexpr int kWorthAThread = 50000;
    // If someone else still holds the rows, dropping this reference frees nothing, and a small
    // result is quick to free. With 49999 rows it is freed here on return; with 50000 it goes to
    // the thread.
    if (!rows || rows.use_count() > 1 || rows->rowCount() < kWorthAThread) return;
    static ReleaseLater later;
    later.add(std::move(rows));
}

}  // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet()
{
    for (TDataSource* source : sources_) source->setDataSet(nullptr);
    if (openedOn_) openedOn_->unregisterDataSet(this);
}

void TDataSet::attach(TDataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void TDataSet::detach(TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

void TDataSet::notify(TDataEvent event, long info)
{
    // deUpdateRecord passes even while controls are disabled, because Post() relies on it to
    // collect what they hold.
    if (disableCount_ > 0 && event != deUpdateRecord) return;
    const auto sources = sources_;  // a handler may detach
    for (TDataSource* source : sources) source->dataEvent(event, info);
}

void TDataSet::DisableControls() { ++disableCount_; }

void TDataSet::EnableControls()
{
    // Calls nest: only the last EnableControls() notifies, with one full change standing for all
    // that was held back. A surplus call does nothing.
    if (disableCount_ > 0 && --disableCount_ == 0) notify(deDataSetChange);
}

void TDataSet::checkActive() const
{
    if (state_ == dsInactive) fail("Operação não permitida em um conjunto de dados fechado");
}

TDataSet::Row& TDataSet::currentRow() { return rows_.at(size_t(current_)); }
const TDataSet::Row& TDataSet::currentRow() const { return rows_.at(size_t(current_)); }

void TDataSet::holdValues(Row& row) const
{
    RowEdits& edits = row.edit();
    // Copies on the first edit only; a second copy would overwrite what has been edited since.
    if (!edits.values.empty()) return;
    edits.values.resize(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) edits.values[i] = fetchedValue(row, int(i));
}

QVariant TDataSet::fetchedValue(const Row& row, int field) const
{
    // A row inserted here has no place in the result, so its fetched values are null.
    if (row.fetched < 0 || !result_) return QVariant();
    return result_->value(row.fetched, field);
}

QVariant TDataSet::rowValue(const Row& row, int field) const
{
    if (row.hasValues()) return row.edits->values[size_t(field)];
    return fetchedValue(row, field);
}

// The stored originals exist once a change has been posted or committed; until then the fetched
// values are the original ones. applyOne() uses this for old_ parameters.
QVariant TDataSet::originalValue(const Row& row, int field) const
{
    if (row.edits && !row.edits->original.empty()) return row.edits->original[size_t(field)];
    return fetchedValue(row, field);
}

QVariant TDataSet::valueAt(int row, int field) const
{
    return rowValue(rows_.at(size_t(row)), field);
}

bool TDataSet::fieldBlobModified(int field) const
{
    if (rows_.empty()) return false;
    const Row& row = currentRow();
    return row.edits && !row.edits->blobModified.empty() && row.edits->blobModified[size_t(field)];
}

void TDataSet::setFieldValue(int field, const QVariant& value)
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert)
        fail("Conjunto de dados não está em modo de edição ou inserção");
    Row& row = currentRow();
    holdValues(row);
    row.edits->values[size_t(field)] = value;
    if (isBlobFieldType(fields_[size_t(field)]->DataType())) {
        // The flags stay an empty list until a blob is written. The resize fills new entries with
        // 0 and keeps flags already set.
        row.edits->blobModified.resize(fields_.size());
        row.edits->blobModified[size_t(field)] = 1;
    }
    // The value and this flag are set before anyone is told, so controls and OnChange read the new
    // state.
    modified_ = true;
    notify(deFieldChange, field);
    TField* f = fields_[size_t(field)].get();
    if (f->OnChange) f->OnChange(f);
}

TField* TDataSet::FindField(const QString& name) const
{
    // Case does not matter, and if two columns share a name the first one is found.
    for (const auto& field : fields_)
        if (field->FieldName().compare(name, Qt::CaseInsensitive) == 0) return field.get();
    return nullptr;
}

const TField& TDataSet::FieldByName(const QString& name) const
{
    if (const TField* field = FindField(name)) return *field;
    throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado").arg(name).toStdString());
}

TField& TDataSet::FieldByName(const QString& name) { return const_cast<TField&>(std::as_const(*this).FieldByName(name)); }

QStringList TDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& field : fields_) names << field->FieldName();
    return names;
}

void TDataSet::buildFields()
{
    const auto& columns = result_->columns;
    // The fields survive only if the count, names and types match in the same order. Otherwise
    // they are all replaced, and pointers to the old TField objects are no longer valid.
    bool same = columns.size() == fields_.size();
    for (size_t i = 0; same && i < columns.size(); ++i)
        same = fields_[i]->FieldName() == columns[i].name && fields_[i]->DataType() == columns[i].type;
    if (same) return;  // keep the settings forms gave the fields
    fields_.clear();
    for (size_t i = 0; i < columns.size(); ++i)
        fields_.push_back(std::make_unique<TField>(this, int(i), columns[i].name, columns[i].type, columns[i].size));
}

// `from` and `to` are positions in the result, with `to` excluded: going from 100 to 150 adds 50
// rows that refer to 100 through 149. Ids keep counting across openings, so a change in pending_
// cannot be taken for another row's.
void TDataSet::addFetchedRows(int from, int to)
{
    const size_t at = rows_.size();
    rows_.resize(at + size_t(to - from));
    for (int i = from; i < to; ++i) {
        Row& row = rows_[at + size_t(i - from)];
        row.id = nextRowId_++;
        row.fetched = i;
    }
}

void TDataSet::Open()
{
    if (Active()) return;
    bool more = false;
    result_ = fetch(more);  // a refused statement leaves the dataset closed
    buildFields();
    rows_.clear();
    addFetchedRows(0, result_->rowCount());
    reading_ = more;
    pending_.clear();
    deleted_.clear();
    current_ = 0;
    eof_ = rows_.empty();
    modified_ = false;
    state_ = dsBrowse;
    // Remembered so that Close() unregisters from the database used at opening, whatever
    // database() returns by then.
    openedOn_ = database();
    if (openedOn_) openedOn_->registerDataSet(this);
    notify(deDataSetChange);
    notify(deUpdateState);
    if (AfterOpen) AfterOpen(this);
}

// A plain dataset gets everything in fetch(); one that reads in packets overrides this and returns
// whether more is left.
bool TDataSet::fetchNext(ResultSet&, bool) { return false; }

int TDataSet::GetNextPacket() { return readPacket(false); }

void TDataSet::FetchAll()
{
    while (reading_) readPacket(true);
}

int TDataSet::readPacket(bool all)
{
    if (!reading_) return 0;
    // A one-way dataset holds a single packet, so the old rows go before the next are read. An
    // open edit is posted first because its row is about to disappear.
    if (UniDirectional) {
        CheckBrowseMode();
        rows_.clear();
        result_->dropRows();
        current_ = 0;
        eof_ = true;
        notify(deDataSetChange);
    }
    const int from = result_->rowCount();
    try {
        reading_ = fetchNext(*result_, all);
    } catch (...) {
        stopReading();  // the rows read so far stay
        throw;
    }
    const int to = result_->rowCount();
    const int first = int(rows_.size());
    addFetchedRows(from, to);
    if (to > from) {
        // The first rows to arrive in an empty list give the cursor, still at 0, a row to stand
        // on.
        if (first == 0) eof_ = false;
        notify(deRowsAppended, first);
    }
    if (AfterRowsRead) AfterRowsRead(this);
    return to - from;
}

void TDataSet::stopReading()
{
    // Clearing the flag in the same step makes repeated calls harmless: stopFetching() runs once
    // for each reading.
    if (!std::exchange(reading_, false)) return;
    stopFetching();
}

// Does not post: an unfinished edit and changes still in pending_ are dropped.
void TDataSet::Close()
{
    if (!Active()) return;
    stopReading();
    state_ = dsInactive;
    rows_.clear();
    deleted_.clear();
    pending_.clear();
    editBackup_.reset();
    // Moved rather than copied, since a second reference would keep releaseRows() from using its
    // thread.
    releaseRows(std::move(result_));
    current_ = 0;
    eof_ = true;
    modified_ = false;
    if (openedOn_) openedOn_->unregisterDataSet(this);
    openedOn_ = nullptr;
    notify(deDataSetChange);
    notify(deUpdateState);
}

void TDataSet::notifyScroll()
{
    notify(deDataSetScroll);
}

void TDataSet::moveTo(int index)
{
    CheckBrowseMode();
    if (rows_.empty()) { eof_ = true; return; }
    // Clamped after CheckBrowseMode(), as posting runs handlers. With 3 rows, a request for 5
    // lands on 2.
    index = std::clamp(index, 0, int(rows_.size()) - 1);
    eof_ = false;
    // Staying on the same row sends no scroll event, though eof_ has been cleared.
    if (index == current_) return;
    current_ = index;
    notifyScroll();
}

void TDataSet::First()
{
    checkActive();
    moveTo(0);
    eof_ = rows_.empty();
}

void TDataSet::Last()
{
    checkActive();
    // The last row is known only when all packets have been read.
    FetchAll();
    moveTo(int(rows_.size()) - 1);
    eof_ = true;
}

void TDataSet::Next()
{
    checkActive();
    if (current_ + 1 >= int(rows_.size()) && reading_ && UniDirectional) {
        // The next row is the first of the next packet, which replaces this one.
        if (GetNextPacket() > 0) {
            eof_ = false;
            notifyScroll();
            return;
        }
    }
    // On the last row held, another packet is read before deciding that the list has ended. At the
    // real end the cursor stays on the last row and only eof_ changes, which is what stops a loop
    // over Eof().
    if (current_ + 1 >= int(rows_.size()) && reading_) GetNextPacket();
    if (current_ + 1 < int(rows_.size())) moveTo(current_ + 1);
    else { CheckBrowseMode(); eof_ = true; }
}

void TDataSet::Prior()
{
    checkActive();
    if (current_ > 0) moveTo(current_ - 1);
    else CheckBrowseMode();
}

int TDataSet::MoveBy(int distance)
{
    const int before = current_;
    checkActive();
    moveTo(current_ + distance);
    // The target is tested unclamped. With 10 rows and the cursor at 7, MoveBy(5) stops at 9,
    // returns 2 and sets eof_; MoveBy(2) also stops at 9 but leaves it clear.
    if (distance > 0 && before + distance >= int(rows_.size())) eof_ = true;
    return current_ - before;
}

void TDataSet::setRecNo(int recNo)
{
    checkActive();
    // Record numbers start at 1, positions at 0.
    moveTo(recNo - 1);
}

// Searches from the first row for one where all fields named in the ';' list match, and moves
// there. If none does, the cursor stays put, but an unfinished edit has been posted by then.
bool TDataSet::Locate(const QString& fieldNames, const QVariantList& values, int options)
{
    checkActive();
    FetchAll();
    CheckBrowseMode();
    const QStringList names = fieldNames.split(';', Qt::SkipEmptyParts);
    std::vector<int> indexes;
    for (const QString& name : names) indexes.push_back(FieldByName(name.trimmed()).Index());
    const Qt::CaseSensitivity cs = (options & loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (int r = 0; r < int(rows_.size()); ++r) {
        bool match = true;
        for (size_t k = 0; match && k < indexes.size(); ++k) {
            const QVariant have = rowValue(rows_[size_t(r)], indexes[k]);
            // A missing value counts as null, and null matches only null: "PLACA;STATUS" with one
            // value finds that plate only where STATUS is null.
            const QVariant want = k < size_t(values.size()) ? values[int(k)] : QVariant();
            if (have.isNull() || want.isNull()) { match = have.isNull() && want.isNull(); continue; }
            const TFieldType type = fields_[size_t(indexes[k])]->DataType();
            // Decimals are compared as such, without the rounding a double would bring; other
            // numbers are compared as doubles.
            if (dbtext::isDecimal(have) && dbtext::isDecimal(want)) match = have.value<Decimal>() == want.value<Decimal>();
            else if (isNumericFieldType(type)) match = have.toDouble() == want.toDouble();
            else if (type == ftString || type == ftMemo) {
                const QString h = have.toString(), w = want.toString();
                match = h.compare(w, cs) == 0;
            } else match = have == want;
        }
        if (match) {
            moveTo(r);
            eof_ = false;
            return true;
        }
    }
    return false;
}

void TDataSet::CheckBrowseMode()
{
    if (state_ == dsEdit || state_ == dsInsert) Post();
}

void TDataSet::beginInsert(bool append)
{
    checkActive();
    FetchAll();  // rows read later would land after the new one
    CheckBrowseMode();
    Row row;
    row.id = nextRowId_++;
    // One null per field, so holdValues() sees the row as already held.
    row.edit().values.resize(fields_.size());
    row.status = Row::Inserted;
    // Insert() puts the row before the current one, Append() at the end; an empty list has just
    // the one place.
    const int at = append || rows_.empty() ? int(rows_.size()) : current_;
    rows_.insert(rows_.begin() + at, std::move(row));
    current_ = at;
    eof_ = false;
    state_ = dsInsert;
    modified_ = false;
    notify(deRowInserted, at);
    notify(deUpdateState);
    if (AfterInsert) AfterInsert(this);
}

void TDataSet::Append() { beginInsert(true); }
void TDataSet::Insert() { beginInsert(false); }

void TDataSet::Edit()
{
    checkActive();
    if (state_ == dsEdit || state_ == dsInsert) return;
    FetchAll();
    if (rows_.empty()) { Append(); return; }
    // Cancel() and Delete() put this copy back.
    editBackup_ = std::make_unique<Row>(currentRow());
    state_ = dsEdit;
    modified_ = false;
    notify(deUpdateState);
}

// Keeps at most one entry per row, the net change. An insert edited later stays an insert, a
// changed row that is deleted becomes a delete, and an insert that is deleted leaves nothing to
// send.
void TDataSet::record(const Row& row, ChangeKind kind)
{
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Change& c) { return c.rowId == row.id; });
    if (kind == ChangeKind::Delete) {
        const bool wasInsert = it != pending_.end() && it->kind == ChangeKind::Insert;
        if (it != pending_.end()) pending_.erase(it);
        if (!wasInsert) pending_.push_back({row.id, ChangeKind::Delete});
        return;
    }
    if (it == pending_.end()) pending_.push_back({row.id, kind});
}

void TDataSet::Post()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    notify(deUpdateRecord);  // controls hand over what they hold
    if (BeforePost) BeforePost(this);
    Row& row = currentRow();
    const bool inserting = state_ == dsInsert;
    holdValues(row);
    if (CachedUpdates) {
        if (inserting) record(row, ChangeKind::Insert);
        else if (modified_) {
            if (row.status == Row::Unchanged) row.status = Row::Modified;
            record(row, row.status == Row::Inserted ? ChangeKind::Insert : ChangeKind::Modify);
        }
    } else if (UpdateObject && (inserting || modified_)) {
        applyOne({row.id, inserting ? ChangeKind::Insert : ChangeKind::Modify});  // a refusal keeps the edit
        // The server now holds these values, so they become the originals for the next change's
        // old_ parameters.
        row.edits->original = row.edits->values;
        row.status = Row::Unchanged;
    }
    row.edits->blobModified.clear();
    editBackup_.reset();
    state_ = dsBrowse;
    modified_ = false;
    notify(deUpdateState);
    notify(deRecordChange);
    if (AfterPost) AfterPost(this);
}

void TDataSet::Cancel()
{
    checkActive();
    if (state_ != dsEdit && state_ != dsInsert) return;
    if (state_ == dsInsert) {
        const int at = current_;
        rows_.erase(rows_.begin() + at);
        // The row after the removed one moves into its place and becomes current; if the last row
        // went, the cursor steps back to the new last one.
        if (current_ >= int(rows_.size())) current_ = std::max(0, int(rows_.size()) - 1);
        eof_ = rows_.empty();
        state_ = dsBrowse;
        notify(deRowDeleted, at);
    } else {
        currentRow() = std::move(*editBackup_);
        if (currentRow().edits) currentRow().edits->blobModified.clear();
        state_ = dsBrowse;
        notify(deRecordChange);
    }
    editBackup_.reset();
    modified_ = false;
    notify(deUpdateState);
}

void TDataSet::Delete()
{
    checkActive();
    // The server has never seen this row, so undoing the insert is enough.
    if (state_ == dsInsert) { Cancel(); return; }
    FetchAll();
    if (rows_.empty()) fail("Operação não permitida em um conjunto de dados vazio");
    if (BeforeDelete) BeforeDelete(this);
    // Unposted edits are undone first, so the row is deleted as it stood before them.
    if (state_ == dsEdit) {
        currentRow() = std::move(*editBackup_);
        editBackup_.reset();
    }
    const int at = current_;
    Row row = rows_[size_t(at)];
    if (CachedUpdates) {
        record(row, ChangeKind::Delete);
    } else if (UpdateObject && row.status != Row::Inserted) {
        deleted_.push_back(row);  // applyOne reads a deleted row from here
        const auto forget = qScopeGuard([this] { deleted_.pop_back(); });
        applyOne({row.id, ChangeKind::Delete});
    }
    if (CachedUpdates && row.status != Row::Inserted) {
        // The position is kept so that CancelUpdates() can put the row back.
        row.deletedAt = at;
        deleted_.push_back(row);
    }
    rows_.erase(rows_.begin() + at);
    if (current_ >= int(rows_.size())) current_ = std::max(0, int(rows_.size()) - 1);
    eof_ = rows_.empty();
    state_ = dsBrowse;
    modified_ = false;
    notify(deRowDeleted, at);
    notify(deUpdateState);
    if (AfterDelete) AfterDelete(this);
}

void TDataSet::applyOne(const Change& change)
{
    if (!UpdateObject) fail("Objeto de atualização não definido");
    const SqlLines& lines = change.kind == ChangeKind::Insert ? UpdateObject->InsertSQL
                          : change.kind == ChangeKind::Modify ? UpdateObject->ModifySQL
                                                    : UpdateObject->DeleteSQL;
    const QString text = lines.Text();
    // An update object without a statement for this kind of change sends nothing, and the change
    // counts as applied.
    if (isOnlyComments(text)) return;
    const Row* row = nullptr;
    const auto& pool = change.kind == ChangeKind::Delete ? deleted_ : rows_;
    for (const Row& candidate : pool)
        if (candidate.id == change.rowId) { row = &candidate; break; }
    if (!row) fail("Registro da atualização pendente não encontrado");
    const ParsedStatement parsed = parseStatement(text);
    std::vector<QVariant> values;
    for (const QString& name : parsed.names) {
        QVariant value;
        TField* field = FindField(name);
        // A field with the exact name comes first. Otherwise "old_PLACA" gives the original value
        // of PLACA, and a name that fits neither is sent as null.
        if (!field && name.startsWith("old_", Qt::CaseInsensitive)) {
            if (TField* old = FindField(name.mid(4))) value = originalValue(*row, old->Index());
        } else if (field) {
            value = rowValue(*row, field->Index());
        }
        values.push_back(value);
    }
    TDatabase* db = database();
    if (!db) fail("Conjunto de dados sem banco de dados");
    execParsed(connectionOf(db->ConnectedHandle()), parsed, values);
}

void TDataSet::ApplyUpdates()
{
    checkActive();
    CheckBrowseMode();
    // Sent in the order recorded. A refusal throws and ends the loop, and pending_ is kept in
    // either case, so the caller can roll back and try again; CommitUpdates() clears it after
    // success.
    for (const Change& change : pending_) applyOne(change);
}

void TDataSet::CommitUpdates()
{
    for (const Change& change : pending_) {
        if (change.kind == ChangeKind::Delete) continue;
        for (Row& row : rows_)
            if (row.id == change.rowId && row.edits) {
                // The applied values become the base for later old_ parameters and for
                // CancelUpdates().
                row.edits->original = row.edits->values;
                row.status = Row::Unchanged;
            }
    }
    pending_.clear();
    deleted_.clear();
}

void TDataSet::CancelUpdates()
{
    if (state_ == dsEdit || state_ == dsInsert) Cancel();
    // Both conditions are needed: a row posted without CachedUpdates can also be marked Inserted,
    // but it has no entry in pending_ and stays.
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [this](const Row& row) {
        return row.status == Row::Inserted && std::any_of(pending_.begin(), pending_.end(), [&](const Change& c) {
            return c.rowId == row.id && c.kind == ChangeKind::Insert;
        });
    }), rows_.end());
    for (Row& row : rows_) {
        if (row.status != Row::Modified || !row.edits) continue;
        row.edits->values = row.edits->original;  // empty original: back to the fetched values
        row.status = Row::Unchanged;
    }
    // Goes backwards because each position was noted after the earlier deletions. From A B C,
    // deleting B and then C notes 1 twice; C goes back at 1 first, then B at 1, giving A B C
    // again.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        Row row = *it;
        const int at = std::clamp(row.deletedAt, 0, int(rows_.size()));
        row.deletedAt = -1;
        rows_.insert(rows_.begin() + at, std::move(row));
    }
    deleted_.clear();
    pending_.clear();
    if (current_ >= int(rows_.size())) current_ = std::max(0, int(rows_.size()) - 1);
    eof_ = rows_.empty();
    notify(deDataSetChange);
}
