/*
 * Builds the error of a lost server and raises it around one chosen commit through the
 * connection's two fault hooks. The hook for operations counts commits and either throws or arms
 * the hook for statements, which throws at the next one.
 */
#include "platform/data/testing/LostConnection.h"

namespace platform::data::testing {

ProviderError lostConnection(bool reading)
{
    ProviderError e;
    e.Number = -902;
    e.Description = reading ? QStringLiteral("Error reading data from the connection.\nisc_net_read_err")
                            : QStringLiteral("Error writing data to the connection.\nisc_net_write_err");
    e.NativeError = reading ? 335544726 : 335544727;
    e.EngineCodes = {e.NativeError};
    return e;
}

} // namespace platform::data::testing

namespace platform::data::testing {

CutAtCommit::CutAtCommit(Connection &connection, CommitCut where, int commit) : m_connection(connection)
{
    connection.setFaultHook([this, where, commit](const QString &operation) {
        if (operation != "commit" || m_cut || m_after || ++m_commits != commit)
            return;
        if (where == CommitCut::JustAfter) {
            m_after = true;
            return;
        }
        // Set before the real commit below, whose own call of this hook must pass. The new
        // transaction leaves the caller one still open, as after a commit that failed.
        m_cut = true;
        if (where == CommitCut::AnswerLost) {
            m_connection.CommitTrans();
            m_connection.BeginTrans();
        }
        throw DbError(lostConnection());
    });
    connection.setStatementFaultHook([this](const QString &) {
        if (!m_after || m_cut)
            return;
        m_cut = true;
        throw DbError(lostConnection(true));
    });
}

CutAtCommit::~CutAtCommit()
{
    // Both hooks hold this object's address, so the connection must outlive it.
    m_connection.setFaultHook(nullptr);
    m_connection.setStatementFaultHook(nullptr);
}

} // namespace platform::data::testing
