/*
 * Holds a lock for as long as the object lives: the constructor updates the settings row to its
 * own value and leaves that transaction open, and the destructor rolls it back, so no data
 * changes.
 */
#include "main/reports/TravaRelatorio.h"

#include "common/Globals.h"
#include "platform/vb/Error.h"

int TravaRelatorio::espera = 60;

TravaRelatorio::TravaRelatorio(const QString &relatorio) : m_conexao(std::make_unique<platform::data::Connection>())
{
    m_conexao->Open(gConexao.ConnectionString());
    m_conexao->CommandTimeout = espera;
    m_conexao->BeginTrans();
    try {
        // The one settings row: a second station's update waits behind ours.
        m_conexao->Execute(QStringLiteral("Update CliDono2 Set FechandoCaixa = FechandoCaixa"));
    } catch (const platform::data::DbError &) {
        // No destructor runs after a throwing constructor, so the transaction is ended here.
        m_conexao->RollbackTrans();
        m_conexao->Close();
        throw platform::vb::Error(70,
                                  "Relatório em uso por outra estação (" + relatorio + "). Aguarde e tente novamente.");
    }
}

TravaRelatorio::~TravaRelatorio()
{
    try {
        m_conexao->RollbackTrans();
        m_conexao->Close();
    } catch (const std::exception &) {
        // Closing the connection drops the lock anyway.
    }
}
