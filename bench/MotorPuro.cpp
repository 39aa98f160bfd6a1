/*
 * Measures one step of the program twice: through the program's connection, and as the same SQL
 * run straight on Firebird's object interface. An observer set on the connection gathers the
 * statements and values while the step runs; the replay then prepares and runs that list on a
 * second attachment, so it meets the database as the step left it. Each measure adds one time to
 * the program's list and one to the engine's, and the comparison reduces both lists to medians
 * only when its text is asked for.
 */
#include "bench/MotorPuro.h"

#include "platform/data/Connection.h"
#include "platform/vb/Decimal.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <algorithm>
#include <cstring>
#include <firebird/Interface.h>
#include <ibase.h>

using namespace Firebird;

namespace {

IMaster *mestre()
{
    return fb_get_master_interface();
}

// A value as the text the engine converts to the parameter's type.
QByteArray textoDoValor(const QVariant &v)
{
    // Decimal is the program's own type, with no built-in type id, so it is matched by its
    // metatype and written by its own toString.
    if (v.metaType() == QMetaType::fromType<platform::vb::Decimal>())
        return v.value<platform::vb::Decimal>().toString().toUtf8();
    // Year first and with milliseconds, as in 2024-03-05 14:07:09.250, a form the engine reads
    // whatever the regional settings.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toUtf8();
    // QVariant would write a Bool as "true" or "false", which a numeric column cannot convert.
    if (v.metaType().id() == QMetaType::Bool)
        return v.toBool() ? "1" : "0";
    return v.toString().toUtf8();
}

// With an even count this is the upper of the two middle times: of four, index 2, the third
// smallest. The list comes by value, so sorting leaves the caller's order alone.
double medianaDe(std::vector<double> ms)
{
    if (ms.empty())
        return 0;
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

std::vector<ComandoGravado> gravaComandosBench(platform::data::Connection &conexao, const std::function<void()> &passo)
{
    std::vector<ComandoGravado> comandos;
    // The observer writes into a local vector by reference, so it must be taken off the connection
    // on both ways out, the return and the exception; left in place, the next statement would
    // write into a dead vector.
    conexao.setStatementObserver([&comandos](const QString &sql, const QVariantList &valores, bool) {
        comandos.push_back({sql, valores});
    });
    try {
        passo();
    } catch (...) {
        conexao.setStatementObserver(nullptr);
        throw;
    }
    conexao.setStatementObserver(nullptr);
    return comandos;
}

struct MotorPuroBench::Estado {
    IAttachment *anexo = nullptr;
};

MotorPuroBench::MotorPuroBench(const QString &textoConexao) : m_estado(std::make_unique<Estado>())
{
    // This wrapper turns an engine error into an FbException, so the calls below need no check of
    // their own, and a failed attach means no object is built.
    ThrowStatusWrapper st(mestre()->getStatus());
    const platform::data::ConnectionTarget alvo = platform::data::parseConnectionString(textoConexao);
    IXpbBuilder *dpb = mestre()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    // Declares the file name and the block's strings as UTF-8, to match the toUtf8 calls here.
    dpb->insertTag(&st, isc_dpb_utf8_filename);
    dpb->insertString(&st, isc_dpb_user_name,
                      (alvo.user.isEmpty() ? QString("SYSDBA") : alvo.user).toUtf8().constData());
    if (!alvo.password.isEmpty())
        dpb->insertString(&st, isc_dpb_password, alvo.password.toUtf8().constData());
    dpb->insertString(&st, isc_dpb_lc_ctype, "UTF8");
    IProvider *provedor = mestre()->getDispatcher();
    // The parameter buffer belongs to dpb, so dpb may be disposed of only after the attach has
    // returned.
    m_estado->anexo = provedor->attachDatabase(&st, alvo.database.toUtf8().constData(), dpb->getBufferLength(&st),
                                               dpb->getBuffer(&st));
    dpb->dispose();
    provedor->release();
    st.dispose();
}

MotorPuroBench::~MotorPuroBench()
{
    if (m_estado->anexo) {
        // Unlike the throwing wrapper, this one keeps an error in the status, since an exception
        // must not leave a destructor.
        CheckStatusWrapper st(mestre()->getStatus());
        m_estado->anexo->detach(&st);
        st.dispose();
    }
}

// The time covers everything from the start of the transaction to its rollback, including the
// making of the value texts. A refused statement is noted and the next one still runs, in the same
// transaction, so later statements see what earlier ones wrote.
MotorPuroBench::Execucao MotorPuroBench::executa(const std::vector<ComandoGravado> &comandos)
{
    Execucao feita;
    ThrowStatusWrapper st(mestre()->getStatus());
    QElapsedTimer relogio;
    relogio.start();
    ITransaction *tra = m_estado->anexo->startTransaction(&st, 0, nullptr);
    for (const ComandoGravado &c : comandos) {
        IStatement *stmt = nullptr;
        IMessageMetadata *entrada = nullptr, *saida = nullptr;
        IResultSet *cursor = nullptr;
        try {
            const QByteArray sql = c.sql.toUtf8();
            // The prefetch flag brings the statement's type and its metadata along with the
            // prepare, sparing the getters below further trips to a server.
            stmt = m_estado->anexo->prepare(&st, tra, 0, sql.constData(), SQL_DIALECT_V6,
                                            IStatement::PREPARE_PREFETCH_METADATA);
            // Every value as text: a VARCHAR of its length, or null.
            std::vector<unsigned char> valores;
            // A statement without values keeps entrada null and is run with no input message.
            if (!c.valores.isEmpty()) {
                IMessageMetadata *declarada = stmt->getInputMetadata(&st);
                IMetadataBuilder *construtor = declarada->getBuilder(&st);
                declarada->release();
                std::vector<QByteArray> textos;
                for (int i = 0; i < c.valores.size(); ++i) {
                    textos.push_back(textoDoValor(c.valores[i]));
                    // The added 1 is the flag that lets the parameter be null.
                    construtor->setType(&st, unsigned(i), SQL_VARYING + 1);
                    // Lengths are in bytes, not characters: "São" needs 4. An empty text still
                    // declares 1.
                    construtor->setLength(&st, unsigned(i), unsigned(std::max<qsizetype>(1, textos.back().size())));
                    construtor->setCharSet(&st, unsigned(i), 4); // UTF8
                }
                entrada = construtor->getMetadata(&st);
                construtor->release();
                valores.assign(entrada->getMessageLength(&st), 0);
                for (int i = 0; i < c.valores.size(); ++i) {
                    // The engine lays out the message, so positions come from its metadata. A
                    // VARCHAR is a two-byte length followed by the bytes: "CAFE" is stored as 4
                    // and then its four letters.
                    unsigned char *campo = valores.data() + entrada->getOffset(&st, unsigned(i));
                    const quint16 tamanho = quint16(textos[size_t(i)].size());
                    std::memcpy(campo, &tamanho, sizeof tamanho);
                    std::memcpy(campo + sizeof tamanho, textos[size_t(i)].constData(), tamanho);
                    auto *nulo = reinterpret_cast<short *>(valores.data() + entrada->getNullOffset(&st, unsigned(i)));
                    *nulo = c.valores[i].isNull() ? -1 : 0;
                }
            }
            saida = stmt->getOutputMetadata(&st);
            std::vector<unsigned char> linha(saida->getMessageLength(&st));
            const unsigned tipo = stmt->getType(&st);
            // Only selects open a cursor. Other statements are executed, and one that returns
            // values, such as an insert with Returning, puts its single row in linha.
            if (tipo == isc_info_sql_stmt_select || tipo == isc_info_sql_stmt_select_for_upd) {
                cursor = stmt->openCursor(&st, tra, entrada, valores.data(), saida, 0);
                while (cursor->fetchNext(&st, linha.data()) == IStatus::RESULT_OK) {
                }
                // A successful close also releases the cursor, so the pointer is cleared to keep
                // the handler below from releasing it again.
                cursor->close(&st);
                cursor = nullptr;
            } else {
                stmt->execute(&st, tra, entrada, valores.data(), saida->getCount(&st) ? saida : nullptr,
                              saida->getCount(&st) ? linha.data() : nullptr);
            }
            saida->release();
            if (entrada)
                entrada->release();
            stmt->free(&st);
        } catch (const FbException &e) {
            if (cursor)
                cursor->release();
            if (saida)
                saida->release();
            if (entrada)
                entrada->release();
            if (stmt)
                stmt->release();
            // Every refusal is counted, but only the first keeps its message, with the SQL's white
            // space collapsed and cut at 120 characters.
            if (feita.recusados++ == 0) {
                char texto[512];
                mestre()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
                feita.primeiraRecusa =
                    QString::fromUtf8(texto).simplified() + " [" + c.sql.simplified().left(120) + "]";
            }
        }
    }
    tra->rollback(&st);
    feita.ms = relogio.nsecsElapsed() / 1e6;
    st.dispose();
    return feita;
}

// The step has to run before the replay, which needs its statements. The program's time includes
// the cost of recording them. If passo throws, neither list grows.
double ComparaMotorBench::mede(const std::function<void()> &passo)
{
    QElapsedTimer relogio;
    relogio.start();
    const std::vector<ComandoGravado> comandos = gravaComandosBench(m_conexao, passo);
    const double ms = relogio.nsecsElapsed() / 1e6;
    m_programa.push_back(ms);
    const MotorPuroBench::Execucao puro = m_motor.executa(comandos);
    m_puro.push_back(puro.ms);
    // Tested before the sum below is raised, so the text kept is that of the first run with a
    // refusal.
    if (puro.recusados && !m_recusados)
        m_primeiraRecusa = puro.primeiraRecusa;
    m_recusados += puro.recusados;
    return ms;
}

std::vector<double> ComparaMotorBench::mede(int vezes, const std::function<void()> &passo)
{
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i)
        ms.push_back(mede(passo));
    return ms;
}

QString ComparaMotorBench::comparacao() const
{
    const double programa = medianaDe(m_programa);
    const double puro = medianaDe(m_puro);
    // Medians of 12 ms for the program and 8 ms for the engine give a ratio of 1.50; an engine
    // median of 0 prints 0 instead of dividing. The refusals are summed over the runs: one
    // statement refused in each of three runs counts as 3.
    QString texto = QString::asprintf("  bare engine %9.2f ms  ratio %6.2f", puro, puro > 0 ? programa / puro : 0.0);
    if (m_recusados)
        texto += QString::asprintf("  (%d statements refused on replay; first: ", m_recusados) + m_primeiraRecusa + ")";
    return texto;
}
