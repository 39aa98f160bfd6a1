#pragma once
// What the engine raises when the server goes away under a statement, for
// the tests that cut a statement through the connection's fault hook.
#include "platform/data/Connection.h"

namespace platform::data::testing {

// A read of the connection failed (isc_net_read_err), or a write of it
// (isc_net_write_err): the error the connection takes as the server lost.
ProviderError lostConnection(bool reading = false);

} // namespace platform::data::testing

namespace platform::data::testing {

// Where a write's connection is lost, for the tests of what it tells: at its
// commit (not sent), at its commit with the answer lost (written), or at the
// first statement just after its commit.
enum class CommitCut { NotSent, AnswerLost, JustAfter };

// Arms the connection's hooks for one cut at the n-th commit from now; the
// hooks go when it goes.
class CutAtCommit {
public:
    CutAtCommit(Connection &connection, CommitCut where, int commit = 1);
    ~CutAtCommit();
    CutAtCommit(const CutAtCommit &) = delete;
    CutAtCommit &operator=(const CutAtCommit &) = delete;
    bool cut() const { return m_cut; }

private:
    Connection &m_connection;
    bool m_cut = false;
    bool m_after = false;
    int m_commits = 0;
};

} // namespace platform::data::testing
