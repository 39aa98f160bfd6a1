// Connections to Firebird through the engine's own client library (its object
// interface): an embedded engine for a file path, a server for host:path.
#include "platform/data/Session.h"
#include "platform/data/StatementRestart.h"

#include "platform/vb/Convert.h"

#include <QElapsedTimer>
#include <QThread>
#include <cstring>
#include <string>
#include <firebird/Interface.h>
#include <ibase.h>

namespace platform::data {

namespace {

using namespace Firebird;

// The client library takes SIGINT and SIGTERM for itself at its first attach
// and, when one comes, shuts every connection of the process down while the
// program goes on running. The programs end themselves on those signals,
// rolling back what is open; the library is asked to leave its connections
// alone until then.
int refuseShutdownBySignal(const int reason, const int, void *)
{
    return reason == fb_shutrsn_signal ? 1 : 0;
}

IMaster *master()
{
    static IMaster *const m = [] {
        prepareEngine(); // the engine root must be known before the client starts
        IMaster *client = fb_get_master_interface();
        ISC_STATUS_ARRAY status = {};
        fb_shutdown_callback(status, refuseShutdownBySignal, fb_shut_confirmation, nullptr);
        return client;
    }();
    return m;
}

// ---- Errors ------------------------------------------------------------------

struct EngineName {
    qint32 code;
    const char *name;
};
// The engine's error names, written into descriptions so that the checks that
// search a description for them find them.
const EngineName kEngineNames[] = {
    {isc_unique_key_violation, "isc_unique_key_violation"},
    {isc_foreign_key, "isc_foreign_key"},
    {isc_no_dup, "isc_no_dup"},
    {isc_lock_conflict, "isc_lock_conflict"},
    {isc_lock_timeout, "isc_lock_timeout"},
    {isc_deadlock, "isc_deadlock"},
    {isc_update_conflict, "isc_update_conflict"},
    {isc_network_error, "isc_network_error"},
    {isc_net_read_err, "isc_net_read_err"},
    {isc_net_write_err, "isc_net_write_err"},
    {isc_lost_db_connection, "isc_lost_db_connection"},
    {isc_att_shutdown, "isc_att_shutdown"},
    {isc_shutdown, "isc_shutdown"},
    {isc_unavailable, "isc_unavailable"},
    {isc_io_error, "isc_io_error"},
    {isc_dsql_error, "isc_dsql_error"},
    {isc_dsql_relation_err, "isc_dsql_relation_err"},
    {isc_dsql_field_err, "isc_dsql_field_err"},
    {isc_dsql_token_unk_err, "isc_dsql_token_unk_err"},
    {isc_no_meta_update, "isc_no_meta_update"},
    {isc_not_valid, "isc_not_valid"},
    {isc_check_constraint, "isc_check_constraint"},
    {isc_arith_except, "isc_arith_except"},
    {isc_convert_error, "isc_convert_error"},
    {isc_string_truncation, "isc_string_truncation"},
    {isc_login, "isc_login"},
    {isc_obj_in_use, "isc_obj_in_use"},
};

// What a write that met another transaction's version of its row ran into.
// Firebird 3 reports the three alike (deadlock, update conflict, concurrent
// transaction N); which one it was shows in N's state and the time waited.
enum class Conflict {
    None,
    Ended,    // N ended (committed, or rolled back as its process died): the statement may run again
    TimedOut, // N still holds the row after the whole lock time-out
    Deadlock, // N holds the row and waits for one of ours
};

std::vector<qint32> codesOf(const ISC_STATUS *vector, qint64 *concurrent = nullptr)
{
    std::vector<qint32> codes;
    // Each entry is a tag and its argument(s); the transaction number comes
    // as a number or, being 64 bits wide, as text.
    qint32 last = 0;
    for (const ISC_STATUS *p = vector; *p != isc_arg_end;) {
        const ISC_STATUS tag = *p++;
        const bool transactionNumber = last == isc_concurrent_transaction && concurrent;
        switch (tag) {
        case isc_arg_gds:
            last = qint32(*p++);
            codes.push_back(last);
            break;
        case isc_arg_number:
            if (transactionNumber)
                *concurrent = qint64(*p);
            ++p;
            break;
        case isc_arg_string:
        case isc_arg_interpreted:
            if (transactionNumber)
                *concurrent = QByteArray(reinterpret_cast<const char *>(*p)).toLongLong();
            ++p;
            break;
        case isc_arg_cstring:
            if (transactionNumber)
                *concurrent = QByteArray(reinterpret_cast<const char *>(p[1]), int(p[0])).toLongLong();
            p += 2;
            break;
        default:
            ++p;
            break;
        }
    }
    return codes;
}

QStringList messagesOf(const ISC_STATUS *vector)
{
    QStringList lines;
    char buffer[1024];
    const ISC_STATUS *cursor = vector;
    while (fb_interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromUtf8(buffer).trimmed();
    return lines;
}

bool hasCode(IStatus *status, qint32 code)
{
    const std::vector<qint32> codes = codesOf(status->getErrors());
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

DbError engineError(IStatus *status, Conflict conflict = Conflict::None)
{
    const ISC_STATUS *vector = status->getErrors();
    ProviderError entry;
    entry.EngineCodes = codesOf(vector);
    QStringList lines = messagesOf(vector);
    auto &codes = entry.EngineCodes;
    if (conflict == Conflict::TimedOut) {
        const ISC_STATUS timeout[] = {isc_arg_gds, isc_lock_timeout, isc_arg_end};
        codes.insert(codes.begin(), isc_lock_timeout);
        lines = messagesOf(timeout) + lines;
    } else if (conflict == Conflict::Ended) {
        std::stable_partition(codes.begin(), codes.end(), [](qint32 c) { return c == isc_update_conflict; });
    }
    entry.NativeError = codes.empty() ? 0 : codes.front();
    entry.Number = qint32(isc_sqlcode(vector));
    char state[6] = {};
    fb_sqlstate(state, vector);
    entry.SQLState = QString::fromLatin1(state);

    QString text = lines.join('\n');
    if (entry.Number != 0)
        text += "\nSQLCODE=" + QString::number(entry.Number);
    QStringList names;
    for (qint32 code : codes) {
        for (const EngineName &n : kEngineNames)
            if (n.code == code && !names.contains(n.name))
                names << n.name;
    }
    if (!names.isEmpty())
        text += "\n" + names.join(' ');
    entry.Description = text;
    return DbError(entry);
}

// The lock time-out a transaction begins with: the whole wait, or its slice.
int engineLockTimeout(const TransactionOptions &options)
{
    return options.waiting && options.waitSlice > 0 && options.lockTimeout > options.waitSlice ? options.waitSlice
                                                                                              : options.lockTimeout;
}

// ---- Values ------------------------------------------------------------------

// Days of the engine's dates count from 17/11/1858; times in 1/10000 s.
constexpr qint64 kEngineEpochJulianDay = 2400001;

ISC_DATE encodeDate(const QDate &d)
{
    return ISC_DATE(d.toJulianDay() - kEngineEpochJulianDay);
}
ISC_TIME encodeTime(const QTime &t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10;
}
QDate decodeDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kEngineEpochJulianDay);
}
QTime decodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10));
}

constexpr unsigned kUtf8 = 4;
constexpr unsigned kOctets = 1;

int bytesPerChar(unsigned charSet)
{
    switch (charSet & 0xff) {
    case kUtf8:
        return 4;
    case 3:
        return 3; // UNICODE_FSS
    default:
        return 1;
    }
}

bool isWhole(unsigned type)
{
    return type == SQL_SHORT || type == SQL_LONG || type == SQL_INT64;
}

qint64 readWhole(const unsigned char *p, unsigned type)
{
    switch (type) {
    case SQL_SHORT:
        return *reinterpret_cast<const ISC_SHORT *>(p);
    case SQL_LONG:
        return *reinterpret_cast<const ISC_LONG *>(p);
    default:
        return *reinterpret_cast<const ISC_INT64 *>(p);
    }
}

// A column of a message, as the engine lays it out.
struct Column {
    unsigned type = 0;
    int subType = 0;
    int scale = 0;
    unsigned length = 0;
    unsigned charSet = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
};

std::vector<Column> columnsOf(ThrowStatusWrapper &st, IMessageMetadata *meta)
{
    std::vector<Column> cols(meta->getCount(&st));
    for (unsigned i = 0; i < cols.size(); ++i) {
        Column &c = cols[i];
        c.type = meta->getType(&st, i);
        c.subType = meta->getSubType(&st, i);
        c.scale = meta->getScale(&st, i);
        c.length = meta->getLength(&st, i);
        c.charSet = meta->getCharSet(&st, i);
        c.offset = meta->getOffset(&st, i);
        c.nullOffset = meta->getNullOffset(&st, i);
    }
    return cols;
}

FieldInfo fieldInfoOf(const Column &c, const QString &name)
{
    FieldInfo f;
    f.Name = name;
    f.DefinedSize = int(c.length);
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        f.Type = QMetaType::QString;
        f.DefinedSize = std::max(1, int(c.length) / bytesPerChar(c.charSet));
        f.Precision = f.DefinedSize;
        if (c.type == SQL_TEXT)
            f.fixedChars = f.DefinedSize;
        break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        if (c.scale < 0) {
            f.Type = QMetaType::Double;
            f.NumericScale = -c.scale;
            f.Precision = c.type == SQL_SHORT ? 4 : (c.type == SQL_LONG ? 9 : 18);
        } else {
            f.Type = c.type == SQL_INT64 ? QMetaType::LongLong : QMetaType::Int;
            f.Precision = c.type == SQL_SHORT ? 5 : (c.type == SQL_LONG ? 10 : 19);
        }
        break;
    case SQL_FLOAT:
        f.Type = QMetaType::Double;
        f.Precision = 7;
        break;
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        f.Type = QMetaType::Double;
        f.Precision = 15;
        break;
    case SQL_TIMESTAMP:
        f.Type = QMetaType::QDateTime;
        break;
    case SQL_TYPE_DATE:
        f.Type = QMetaType::QDate;
        break;
    case SQL_TYPE_TIME:
        f.Type = QMetaType::QTime;
        break;
    case SQL_BOOLEAN:
        f.Type = QMetaType::Bool;
        break;
    default:
        f.Type = QMetaType::QByteArray;
        break; // blobs, arrays
    }
    return f;
}

// The bytes a column's value is read from, for the values worth sharing
// between rows (texts, dates and times); 0 for the others.
size_t repeatableBytes(const Column &c, const unsigned char *p)
{
    switch (c.type) {
    case SQL_TEXT:
        return c.length;
    case SQL_VARYING:
        return sizeof(ISC_USHORT) + *reinterpret_cast<const ISC_USHORT *>(p);
    case SQL_TIMESTAMP:
        return sizeof(ISC_TIMESTAMP);
    case SQL_TYPE_DATE:
        return sizeof(ISC_DATE);
    case SQL_TYPE_TIME:
        return sizeof(ISC_TIME);
    default:
        return 0;
    }
}

// A value as last read from a column, with the bytes it came from: a value
// that comes again (a status letter, a user's name, a date repeated in two
// columns) is a copy of the one made before rather than made again. Texts
// and dates are values that share their storage until changed, so each row
// still holds a value of its own.
struct LastRead {
    std::string bytes;
    vb::Variant value;
    bool held = false;

    bool matches(const unsigned char *p, size_t n) const
    {
        return held && bytes.size() == n && std::memcmp(bytes.data(), p, n) == 0;
    }
    void keep(const unsigned char *p, size_t n, const vb::Variant &v)
    {
        bytes.assign(reinterpret_cast<const char *>(p), n);
        value = v;
        held = true;
    }
};

// ---- The session -------------------------------------------------------------

class FirebirdSession final : public Session {
public:
    explicit FirebirdSession(const ConnectionTarget &target);
    ~FirebirdSession() override { release(); }

    void close() override;
    qint64 execute(const QString &sql, const QVariantList &parameters, const TransactionOptions &options) override;
    RowSet query(const QString &sql, const QVariantList &parameters, const TransactionOptions &options) override;
    void begin(const TransactionOptions &options) override;
    void commit() override;
    void rollback() override;
    int declaredPrecision(const QString &table, const QString &column) override;

private:
    // A status for one call; errors come out as FbException.
    struct Status {
        Status() : st(master()->getStatus()) {}
        ~Status() { st.dispose(); }
        ThrowStatusWrapper st;
    };

    ITransaction *start(ThrowStatusWrapper &st, const TransactionOptions &options);
    // Prepares and runs a statement in the connection's transaction or in a
    // short one of its own; rows are read when `set` is given. Returns the
    // rows a write changed (0 for a query).
    qint64 run(const QString &sql, const QVariantList &parameters, const TransactionOptions &options, RowSet *set);
    // engineTimeout: the lock time-out the transaction began with.
    qint64 runIn(ThrowStatusWrapper &st, ITransaction *tra, int engineTimeout, const QString &sql,
                 const QVariantList &parameters, const TransactionOptions &options, RowSet *set);
    // Executes a statement that writes; see Conflict. Whether the statement
    // may run again on a row committed meanwhile is read from its text
    // (mayRunAgainOnCommittedRow) only when such a conflict comes. A
    // transaction whose lock time-out is a slice of the statement's wait
    // (TransactionOptions::waitSlice) waits again after each slice. Returns
    // the rows the execution that took changed.
    qint64 executeWrite(ThrowStatusWrapper &st, ITransaction *tra, int engineTimeout, IStatement *stmt,
                        IMessageMetadata *inMeta, void *in, IMessageMetadata *outMeta, void *out,
                        const TransactionOptions &options, const QString &sql);
    // waitedMs: how long the failed execution waited, under the engine's
    // lock time-out engineTimeout.
    Conflict conflictOf(IStatus *status, const TransactionOptions &options, int engineTimeout, qint64 waitedMs);
    bool isActive(qint64 transaction);
    IMessageMetadata *bindParameters(ThrowStatusWrapper &st, ITransaction *tra, IStatement *stmt,
                                     const QVariantList &parameters, std::vector<unsigned char> &buffer);
    vb::Variant readValue(ThrowStatusWrapper &st, ITransaction *tra, const unsigned char *row, const Column &c);
    QByteArray readBlob(ThrowStatusWrapper &st, ITransaction *tra, const ISC_QUAD &id);
    ISC_QUAD writeBlob(ThrowStatusWrapper &st, ITransaction *tra, const QByteArray &bytes);
    void release();

    IAttachment *m_att = nullptr;
    ITransaction *m_tra = nullptr;
    int m_traLockTimeout = 0; // the lock time-out m_tra began with
};

FirebirdSession::FirebirdSession(const ConnectionTarget &target)
{
    Status s;
    IXpbBuilder *dpb = nullptr;
    IProvider *provider = master()->getDispatcher();
    try {
        dpb = master()->getUtilInterface()->getXpbBuilder(&s.st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertTag(&s.st, isc_dpb_utf8_filename);
        dpb->insertString(&s.st, isc_dpb_user_name,
                          (target.user.isEmpty() ? QString("SYSDBA") : target.user).toUtf8().constData());
        if (!target.password.isEmpty())
            dpb->insertString(&s.st, isc_dpb_password, target.password.toUtf8().constData());
        dpb->insertString(&s.st, isc_dpb_lc_ctype, "UTF8");
        if (target.connectTimeout > 0)
            dpb->insertInt(&s.st, isc_dpb_connect_timeout, target.connectTimeout);
        QString location = target.database;
        if (!target.host.isEmpty())
            location =
                target.host + (target.port > 0 ? "/" + QString::number(target.port) : QString()) + ":" + location;
        m_att = provider->attachDatabase(&s.st, location.toUtf8().constData(), dpb->getBufferLength(&s.st),
                                         dpb->getBuffer(&s.st));
        dpb->dispose();
        provider->release();
    } catch (const FbException &e) {
        if (dpb)
            dpb->dispose();
        provider->release();
        throw engineError(e.getStatus());
    }
}

void FirebirdSession::release()
{
    if (m_tra)
        m_tra->release();
    m_tra = nullptr;
    if (m_att)
        m_att->release();
    m_att = nullptr;
}

void FirebirdSession::close()
{
    Status s;
    try {
        if (m_tra) {
            m_tra->rollback(&s.st);
            m_tra = nullptr;
        }
        if (m_att) {
            m_att->detach(&s.st);
            m_att = nullptr;
        }
    } catch (const FbException &e) {
        const DbError error = engineError(e.getStatus());
        release();
        throw error;
    }
}

ITransaction *FirebirdSession::start(ThrowStatusWrapper &st, const TransactionOptions &options)
{
    IXpbBuilder *tpb = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::TPB, nullptr, 0);
    try {
        tpb->insertTag(&st, isc_tpb_write);
        switch (options.isolationLevel) {
        case adXactRepeatableRead:
            tpb->insertTag(&st, isc_tpb_concurrency);
            break;
        case adXactSerializable:
            tpb->insertTag(&st, isc_tpb_consistency);
            break;
        default:
            // ADO's default: committed rows, the latest version of each.
            tpb->insertTag(&st, isc_tpb_read_committed);
            tpb->insertTag(&st, isc_tpb_rec_version);
            break;
        }
        tpb->insertTag(&st, isc_tpb_wait);
        if (engineLockTimeout(options) > 0)
            tpb->insertInt(&st, isc_tpb_lock_timeout, engineLockTimeout(options));
        ITransaction *tra = m_att->startTransaction(&st, tpb->getBufferLength(&st), tpb->getBuffer(&st));
        tpb->dispose();
        return tra;
    } catch (...) {
        tpb->dispose();
        throw;
    }
}

void FirebirdSession::begin(const TransactionOptions &options)
{
    Status s;
    try {
        m_tra = start(s.st, options);
        m_traLockTimeout = engineLockTimeout(options);
    } catch (const FbException &e) {
        throw engineError(e.getStatus());
    }
}

void FirebirdSession::commit()
{
    Status s;
    try {
        m_tra->commit(&s.st); // on failure the transaction stays open for a rollback
        m_tra = nullptr;
    } catch (const FbException &e) {
        throw engineError(e.getStatus());
    }
}

void FirebirdSession::rollback()
{
    Status s;
    ITransaction *tra = std::exchange(m_tra, nullptr);
    try {
        tra->rollback(&s.st);
    } catch (const FbException &e) {
        tra->release(); // nothing else can be done with it
        throw engineError(e.getStatus());
    }
}

qint64 FirebirdSession::execute(const QString &sql, const QVariantList &parameters, const TransactionOptions &options)
{
    return run(sql, parameters, options, nullptr);
}

RowSet FirebirdSession::query(const QString &sql, const QVariantList &parameters, const TransactionOptions &options)
{
    RowSet set;
    run(sql, parameters, options, &set);
    return set;
}

// Rolls back a short transaction that failed; nothing more can be done with it.
void abandon(ITransaction *tra)
{
    if (!tra)
        return;
    ThrowStatusWrapper st(master()->getStatus());
    try {
        tra->rollback(&st);
    } catch (const FbException &) {
        tra->release();
    }
    st.dispose();
}

qint64 FirebirdSession::run(const QString &sql, const QVariantList &parameters, const TransactionOptions &options,
                            RowSet *set)
{
    Status s;
    if (m_tra) {
        try {
            return runIn(s.st, m_tra, m_traLockTimeout, sql, parameters, options, set);
        } catch (const FbException &e) {
            throw engineError(e.getStatus());
        }
    }
    ITransaction *own = nullptr;
    try {
        own = start(s.st, options);
        const qint64 changed = runIn(s.st, own, engineLockTimeout(options), sql, parameters, options, set);
        own->commit(&s.st);
        return changed;
    } catch (const FbException &e) {
        const DbError error = engineError(e.getStatus());
        abandon(own);
        throw error;
    } catch (const DbError &) {
        abandon(own);
        throw;
    }
}

qint64 FirebirdSession::runIn(ThrowStatusWrapper &st, ITransaction *tra, int engineTimeout, const QString &sql,
                              const QVariantList &parameters, const TransactionOptions &options, RowSet *set)
{
    qint64 changed = 0;
    IStatement *stmt = nullptr;
    IMessageMetadata *inMeta = nullptr;
    IMessageMetadata *outMeta = nullptr;
    IResultSet *cursor = nullptr;
    try {
        stmt = m_att->prepare(&st, tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                              IStatement::PREPARE_PREFETCH_METADATA);
        std::vector<unsigned char> inBuffer;
        inMeta = bindParameters(st, tra, stmt, parameters, inBuffer);
        outMeta = stmt->getOutputMetadata(&st);
        const std::vector<Column> cols = columnsOf(st, outMeta);
        std::vector<unsigned char> row(outMeta->getMessageLength(&st));
        if (set) {
            for (unsigned i = 0; i < cols.size(); ++i) {
                set->fields.push_back(fieldInfoOf(cols[i], QString::fromUtf8(outMeta->getAlias(&st, i))));
                const QString table = QString::fromUtf8(outMeta->getRelation(&st, i));
                const QString column = QString::fromUtf8(outMeta->getField(&st, i));
                set->origins.push_back(table.isEmpty() || column.isEmpty() ? QString() : table + "." + column);
            }
        }
        // Per column, and one for timestamps across columns (the same
        // moment listed twice in a row).
        std::vector<LastRead> lastOfColumn(cols.size());
        LastRead lastTimestamp;
        const auto readRow = [&] {
            std::vector<vb::Variant> values;
            values.reserve(cols.size());
            for (size_t i = 0; i < cols.size(); ++i) {
                const Column &c = cols[i];
                const unsigned char *p = row.data() + c.offset;
                const size_t n = *reinterpret_cast<const short *>(row.data() + c.nullOffset) != 0
                                     ? 0
                                     : repeatableBytes(c, p);
                if (n == 0) {
                    values.push_back(readValue(st, tra, row.data(), c));
                    continue;
                }
                LastRead &last = lastOfColumn[i];
                if (last.matches(p, n)) {
                    values.push_back(last.value);
                    continue;
                }
                if (c.type == SQL_TIMESTAMP && lastTimestamp.matches(p, n)) {
                    last.keep(p, n, lastTimestamp.value);
                    values.push_back(lastTimestamp.value);
                    continue;
                }
                vb::Variant v = readValue(st, tra, row.data(), c);
                last.keep(p, n, v);
                if (c.type == SQL_TIMESTAMP)
                    lastTimestamp.keep(p, n, v);
                values.push_back(std::move(v));
            }
            set->rows.push_back(std::move(values));
        };
        const unsigned type = stmt->getType(&st);
        if (type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd) {
            cursor = stmt->openCursor(&st, tra, inMeta, inBuffer.data(), outMeta, 0);
            while (cursor->fetchNext(&st, row.data()) == IStatus::RESULT_OK) {
                if (set)
                    readRow();
            }
            cursor->close(&st);
            cursor = nullptr;
        } else {
            changed = executeWrite(st, tra, engineTimeout, stmt, inMeta, inBuffer.data(),
                                   cols.empty() ? nullptr : outMeta, cols.empty() ? nullptr : row.data(), options, sql);
            if (set && !cols.empty()) // EXECUTE PROCEDURE, RETURNING: one row
                readRow();
        }
        outMeta->release();
        outMeta = nullptr;
        if (inMeta)
            inMeta->release();
        inMeta = nullptr;
        stmt->free(&st);
        stmt = nullptr;
        return changed;
    } catch (...) {
        if (cursor)
            cursor->release();
        if (outMeta)
            outMeta->release();
        if (inMeta)
            inMeta->release();
        if (stmt)
            stmt->release();
        throw;
    }
}

qint64 FirebirdSession::executeWrite(ThrowStatusWrapper &st, ITransaction *tra, int engineTimeout, IStatement *stmt,
                                     IMessageMetadata *inMeta, void *in, IMessageMetadata *outMeta, void *out,
                                     const TransactionOptions &options, const QString &sql)
{
    const bool sliced = engineTimeout > 0 && engineTimeout < options.lockTimeout;
    QElapsedTimer waited;
    waited.start();
    for (int restarts = 0;; ++restarts) {
        QElapsedTimer attempt;
        attempt.start();
        try {
            stmt->execute(&st, tra, inMeta, in, outMeta, out);
            return qint64(stmt->getAffectedRecords(&st));
        } catch (const FbException &e) {
            const Conflict conflict = conflictOf(e.getStatus(), options, engineTimeout, attempt.elapsed());
            const bool inTime =
                options.lockTimeout > 0 ? waited.elapsed() < options.lockTimeout * 1000 : restarts < 100;
            // A slice of the wait ran out with the row still held (the
            // engine's own lock time-out too: a key another transaction
            // writes): the engine undid the statement, which waits again. Not
            // one that may not run again on a row committed meanwhile: sent
            // again after the holder's commit, it would write on that row
            // without the conflict a wait in one piece reports. It waits one
            // slice.
            const bool sliceOver = conflict == Conflict::TimedOut ||
                                   (conflict == Conflict::None && hasCode(e.getStatus(), isc_lock_timeout));
            if (sliced && sliceOver && inTime && (options.runsAgain || mayRunAgainOnCommittedRow(sql)) &&
                (!options.waiting || options.waiting(waited.elapsed())))
                continue;
            // The engine undid the statement; read committed, one whose new
            // values do not rest on the row's old ones runs again on the row as
            // now committed (what later engines do by themselves), within the
            // lock time-out. Any other reports the update conflict.
            if (conflict == Conflict::Ended && !options.runsAgain && !mayRunAgainOnCommittedRow(sql))
                throw engineError(e.getStatus(), conflict);
            if (conflict == Conflict::Ended && inTime)
                continue;
            throw engineError(e.getStatus(), conflict == Conflict::Ended && !inTime ? Conflict::TimedOut : conflict);
        }
    }
}

Conflict FirebirdSession::conflictOf(IStatus *status, const TransactionOptions &options, int engineTimeout,
                                     qint64 waitedMs)
{
    qint64 concurrent = 0;
    const std::vector<qint32> codes = codesOf(status->getErrors(), &concurrent);
    if (std::find(codes.begin(), codes.end(), isc_update_conflict) == codes.end() || concurrent == 0)
        return Conflict::None;
    const bool readCommitted =
        options.isolationLevel != adXactRepeatableRead && options.isolationLevel != adXactSerializable;
    if (!readCommitted)
        return Conflict::None;
    // While a lock time-out runs the engine looks for no deadlock (both sides
    // wait the time-out out): a conflict well within it says N ended, and
    // no monitoring snapshot (costly on a busy server) is taken to ask.
    if (engineTimeout > 0 && waitedMs < qint64(engineTimeout - 1) * 1000)
        return Conflict::Ended;
    bool active = isActive(concurrent);
    if (active && engineTimeout > 0)
        return Conflict::TimedOut;
    // A holder whose process died is still listed a moment after its lock
    // went; one in a deadlock stays, waiting for us.
    for (int i = 0; active && i < 10; ++i) {
        QThread::msleep(100);
        active = isActive(concurrent);
    }
    return active ? Conflict::Deadlock : Conflict::Ended;
}

// Whether a transaction is still running, in a monitoring snapshot of its own.
bool FirebirdSession::isActive(qint64 transaction)
{
    Status s;
    ITransaction *tra = nullptr;
    try {
        const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                     isc_tpb_nowait};
        tra = m_att->startTransaction(&s.st, sizeof tpb, tpb);
        const QString sql = "Select 1 From MON$TRANSACTIONS Where MON$TRANSACTION_ID = " + QString::number(transaction);
        IResultSet *rs = m_att->openCursor(&s.st, tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6, nullptr, nullptr,
                                           nullptr, nullptr, 0);
        IMessageMetadata *meta = rs->getMetadata(&s.st);
        std::vector<unsigned char> row(meta->getMessageLength(&s.st));
        meta->release();
        const bool found = rs->fetchNext(&s.st, row.data()) == IStatus::RESULT_OK;
        rs->close(&s.st);
        tra->commit(&s.st);
        return found;
    } catch (const FbException &) {
        abandon(tra);
        return true; // unknown: not taken for committed
    }
}

// The statement's parameters with the caller's values: each one typed as the
// value is (text, whole, exact decimal, date), the engine converting to the
// parameter's own type, so no value passes through binary floating point.
IMessageMetadata *FirebirdSession::bindParameters(ThrowStatusWrapper &st, ITransaction *tra, IStatement *stmt,
                                                  const QVariantList &parameters, std::vector<unsigned char> &buffer)
{
    IMessageMetadata *declared = stmt->getInputMetadata(&st);
    const unsigned count = declared->getCount(&st);
    if (count == 0 && parameters.isEmpty()) {
        declared->release();
        return nullptr;
    }
    if (count != unsigned(parameters.size())) {
        declared->release();
        throw DbError(QString("O comando tem %1 parâmetro(s) e recebeu %2.").arg(count).arg(parameters.size()), -804);
    }
    const std::vector<Column> wanted = columnsOf(st, declared);
    IMetadataBuilder *builder = declared->getBuilder(&st);
    declared->release();
    std::vector<QByteArray> bytes(count);
    std::vector<qint64> wholes(count);
    const QVariantList &values = parameters;
    IMessageMetadata *meta = nullptr;
    try {
        // Each parameter wholly described, so nothing of the declared type stays.
        const auto describe = [&](unsigned i, unsigned type, unsigned length, int scale = 0, unsigned charSet = 0,
                                  int subType = 0) {
            builder->setType(&st, i, type);
            builder->setSubType(&st, i, subType);
            builder->setLength(&st, i, length);
            builder->setScale(&st, i, scale);
            builder->setCharSet(&st, i, charSet);
        };
        for (unsigned i = 0; i < count; ++i) {
            const QVariant &v = values[i];
            const Column &w = wanted[i];
            if (v.isNull() || !v.isValid()) {
                describe(i, SQL_VARYING, 1); // a null is not converted: any type does
                continue;
            }
            const int id = v.metaType().id();
            const bool isDouble = id == QMetaType::Double || id == QMetaType::Float;
            if (id == qMetaTypeId<vb::Decimal>() || (isDouble && isWhole(w.type) && w.scale < 0)) {
                // An exact numeric: whole units of its own scale.
                const vb::Decimal d =
                    id == qMetaTypeId<vb::Decimal>() ? v.value<vb::Decimal>() : vb::Decimal::fromDouble(v.toDouble());
                wholes[i] = d.units();
                describe(i, SQL_INT64, sizeof(ISC_INT64), -d.scale());
            } else if (isDouble) {
                describe(i, SQL_DOUBLE, sizeof(double));
            } else if (id == QMetaType::Bool && w.type == SQL_BOOLEAN) {
                describe(i, SQL_BOOLEAN, 1);
            } else if (id == QMetaType::Bool || id == QMetaType::Int || id == QMetaType::UInt ||
                       id == QMetaType::LongLong || id == QMetaType::ULongLong || id == QMetaType::Short ||
                       id == QMetaType::UShort || id == QMetaType::Long || id == QMetaType::ULong) {
                wholes[i] = v.toLongLong();
                describe(i, SQL_INT64, sizeof(ISC_INT64));
            } else if (id == QMetaType::QDate) {
                describe(i, SQL_TYPE_DATE, sizeof(ISC_DATE));
            } else if (id == QMetaType::QTime) {
                describe(i, SQL_TYPE_TIME, sizeof(ISC_TIME));
            } else if (id == QMetaType::QDateTime) {
                describe(i, SQL_TIMESTAMP, sizeof(ISC_TIMESTAMP));
            } else {
                const bool binary = id == QMetaType::QByteArray;
                bytes[i] = binary ? v.toByteArray() : v.toString().toUtf8();
                if (w.type == SQL_BLOB || bytes[i].size() > 32765)
                    describe(i, SQL_BLOB, sizeof(ISC_QUAD), 0, binary ? kOctets : kUtf8,
                             w.type == SQL_BLOB ? w.subType : 1);
                else
                    describe(i, SQL_VARYING, unsigned(std::max<qsizetype>(1, bytes[i].size())), 0,
                             binary ? kOctets : kUtf8);
            }
        }
        meta = builder->getMetadata(&st);
        builder->release();
        builder = nullptr;

        buffer.assign(meta->getMessageLength(&st), 0);
        const std::vector<Column> cols = columnsOf(st, meta);
        for (unsigned i = 0; i < count; ++i) {
            const Column &c = cols[i];
            const QVariant &v = values[i];
            unsigned char *p = buffer.data() + c.offset;
            *reinterpret_cast<short *>(buffer.data() + c.nullOffset) = (v.isNull() || !v.isValid()) ? -1 : 0;
            if (v.isNull() || !v.isValid())
                continue;
            switch (c.type) {
            case SQL_INT64:
                *reinterpret_cast<ISC_INT64 *>(p) = wholes[i];
                break;
            case SQL_DOUBLE:
                *reinterpret_cast<double *>(p) = v.toDouble();
                break;
            case SQL_BOOLEAN:
                *p = v.toBool() ? 1 : 0;
                break;
            case SQL_TYPE_DATE:
                *reinterpret_cast<ISC_DATE *>(p) = encodeDate(v.toDate());
                break;
            case SQL_TYPE_TIME:
                *reinterpret_cast<ISC_TIME *>(p) = encodeTime(v.toTime());
                break;
            case SQL_TIMESTAMP: {
                const QDateTime dt = v.toDateTime();
                auto *ts = reinterpret_cast<ISC_TIMESTAMP *>(p);
                ts->timestamp_date = encodeDate(dt.date());
                ts->timestamp_time = encodeTime(dt.time());
                break;
            }
            case SQL_BLOB:
                *reinterpret_cast<ISC_QUAD *>(p) = writeBlob(st, tra, bytes[i]);
                break;
            case SQL_VARYING:
                *reinterpret_cast<ISC_USHORT *>(p) = ISC_USHORT(bytes[i].size());
                memcpy(p + sizeof(ISC_USHORT), bytes[i].constData(), size_t(bytes[i].size()));
                break;
            default:
                break;
            }
        }
        return meta;
    } catch (...) {
        if (builder)
            builder->release();
        if (meta)
            meta->release();
        throw;
    }
}

vb::Variant FirebirdSession::readValue(ThrowStatusWrapper &st, ITransaction *tra, const unsigned char *row,
                                       const Column &c)
{
    if (*reinterpret_cast<const short *>(row + c.nullOffset) != 0)
        return vb::Variant::null();
    const unsigned char *p = row + c.offset;
    switch (c.type) {
    case SQL_TEXT: {
        // Padded to its size in bytes: keep its declared number of characters.
        QString text = QString::fromUtf8(reinterpret_cast<const char *>(p), c.length);
        text.truncate(std::max(1, int(c.length) / bytesPerChar(c.charSet)));
        return vb::Variant(text);
    }
    case SQL_VARYING: {
        const ISC_USHORT n = *reinterpret_cast<const ISC_USHORT *>(p);
        return vb::Variant(QString::fromUtf8(reinterpret_cast<const char *>(p + sizeof(ISC_USHORT)), n));
    }
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64: {
        const qint64 whole = readWhole(p, c.type);
        if (c.scale < 0)
            return vb::Variant(vb::Decimal::fromUnits(whole, -c.scale));
        return vb::Variant(whole);
    }
    case SQL_FLOAT:
        return vb::Variant(double(*reinterpret_cast<const float *>(p)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return vb::Variant(*reinterpret_cast<const double *>(p));
    case SQL_TIMESTAMP: {
        const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(p);
        return vb::Variant(QDateTime(decodeDate(ts->timestamp_date), decodeTime(ts->timestamp_time)));
    }
    case SQL_TYPE_DATE:
        return vb::Variant(decodeDate(*reinterpret_cast<const ISC_DATE *>(p)));
    case SQL_TYPE_TIME:
        return vb::Variant(QDateTime(vb::zeroDate().date(), decodeTime(*reinterpret_cast<const ISC_TIME *>(p))));
    case SQL_BOOLEAN:
        return vb::Variant(*p != 0);
    case SQL_BLOB:
        return vb::Variant(QString::fromUtf8(readBlob(st, tra, *reinterpret_cast<const ISC_QUAD *>(p))));
    default:
        return vb::Variant::null();
    }
}

QByteArray FirebirdSession::readBlob(ThrowStatusWrapper &st, ITransaction *tra, const ISC_QUAD &id)
{
    ISC_QUAD quad = id;
    IBlob *blob = m_att->openBlob(&st, tra, &quad, 0, nullptr);
    QByteArray out;
    try {
        char chunk[32768];
        for (;;) {
            unsigned got = 0;
            const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
            if (r != IStatus::RESULT_OK && r != IStatus::RESULT_SEGMENT)
                break;
            out.append(chunk, qsizetype(got));
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return out;
}

ISC_QUAD FirebirdSession::writeBlob(ThrowStatusWrapper &st, ITransaction *tra, const QByteArray &bytes)
{
    ISC_QUAD id{};
    IBlob *blob = m_att->createBlob(&st, tra, &id, 0, nullptr);
    try {
        for (qsizetype at = 0; at < bytes.size(); at += 32768)
            blob->putSegment(&st, unsigned(std::min<qsizetype>(32768, bytes.size() - at)), bytes.constData() + at);
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

int FirebirdSession::declaredPrecision(const QString &table, const QString &column)
{
    try {
        const RowSet set = query("Select f.RDB$FIELD_PRECISION From RDB$RELATION_FIELDS r Join RDB$FIELDS f "
                                 "On f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                 "Where r.RDB$RELATION_NAME = ? And r.RDB$FIELD_NAME = ?",
                                 {table, column}, {});
        if (!set.rows.empty() && !set.rows[0][0].isNull())
            return int(set.rows[0][0].toLong());
    } catch (const DbError &) {
        // not a table column after all: the storage's digits stand
    }
    return 0;
}

} // namespace

std::shared_ptr<Session> openFirebird(const ConnectionTarget &target)
{
    return std::make_shared<FirebirdSession>(target);
}

} // namespace platform::data
