#pragma once
// The fixture of the customer and supplier screens: a copy of the delivered
// database, the scripted boxes, the lookup catalogue as the start-up builds
// it, and small helpers to write rows and read them back.
#include "common/Globals.h"
#include "main/lookup/Consultas.h"
#include "main/shell/Telas.h"
#include "main/registries/tests/CenarioCadastro.h"

class CenarioClientes : public CenarioCadastro {
protected:
    void SetUp() override
    {
        CenarioCadastro::SetUp();
        gCaixa = 0;
        gUsuario = QStringLiteral("ADM");
        RegistraTelas();
        vENDAS::ConfiguraConsultas();
        executa("Insert Into CliClass (idClass, Classificacao) Values (1, 'ATACADO')");
        executa("Insert Into CliClass (idClass, Classificacao) Values (2, 'VAREJO')");
        executa("Insert Into Convenio (IDConvenio, ConvenioNome) Values (4, 'EMPRESA X')");
    }
    void TearDown() override
    {
        gConexao.setFaultHook(nullptr);
        for (const vENDAS::InstanciaConsulta &i : vENDAS::Consultas())
            if (*i.global && (*i.global)->isLoaded())
                (*i.global)->Unload();
        CenarioCadastro::TearDown();
    }

    static QString texto(const QString &sql)
    {
        const vb::Variant v = valor(sql);
        return v.isNull() ? QStringLiteral("<null>") : v.text();
    }
    // An account of the customer with one instalment.
    static void parcela(int codigo, int cliente, const QString &pr, double valor, const QString &paga,
                        const QString &cancelada = QStringLiteral("N"))
    {
        gConexao.Execute("Insert Into Conta (CodConta, PR, idCliente, cancelada) Values (?, ?, ?, 'N')",
                         {codigo, pr, cliente});
        gConexao.Execute("Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, Paga, cancelada)"
                         " Values (?, ?, 1, ?, ?, ?)",
                         {codigo, codigo, valor, paga, cancelada});
    }
};
