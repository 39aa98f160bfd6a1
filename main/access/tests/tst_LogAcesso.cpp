#include "AcessoTeste.h"

#include "main/access/FrmAcesso.h"
#include "main/access/FrmUsuario.h"
#include "main/access/LogAcesso.h"

using namespace acesso_teste;

namespace {

class RegistroAcesso : public Acesso {
protected:
    // Types login and password at the login window, each left with Enter.
    FrmAcesso &entra(const QString &login, const QString &senha)
    {
        auto &form = forms::Default<FrmAcesso>();
        if (!form.isLoaded())
            mostra(form);
        form.cbLogin->SetFocus();
        form.cbLogin->setText(QString());
        forms::type(login);
        forms::press(Qt::Key_Return);
        if (form.isLoaded() && QApplication::focusWidget() == form.TbSenha.get()) {
            form.TbSenha->setText(QString());
            forms::type(senha);
            forms::press(Qt::Key_Return);
        }
        return form;
    }
};

} // namespace

TEST_F(RegistroAcesso, EveryCountedTryLeavesItsRowWithItsTextsCutToTheirColumns)
{
    // A computer's name past LogEstacao's 30 characters.
    sim->workstation = "CAIXA-DO-SALAO-PRINCIPAL-DA-LOJA-DO-CENTRO";
    politica(2, 999, 999);
    const QString codigo = "SUPERVISORA_DA_NOITE"; // 20 characters, as long as a login can be
    criaUsuario(codigo, "certa", 7);
    const QString digitado = "  " + codigo + " "; // typed with blanks: 23 characters
    entra(digitado, "errada");
    entra(digitado, "errada");
    EXPECT_EQ(boxes.texts(),
              QStringList({"Atenção, Senha Inválida ", "Atenção, Senha Inválida - Usuário Bloqueado !!"}));
    EXPECT_EQ(coluna(codigo, "UsuSituacao").text(), "B");
    // An unknown login longer than any user's, refused on leaving the box.
    entra("NINGUEM_COM_ESTE_NOME_NA_LOJA_TODA", "x");

    // What was typed is quoted and cut where the row would pass its column:
    // the system's words stay whole.
    const QStringList observacoes{
        "Usuário \"" + digitado + "\" tentou sem sucesso a digitação de sua senha as 14:30:05",
        "Usuário \"" + digitado.left(15) + "…\" (ESTÁ BLOQUEADO), tentou sem sucesso a digitação de sua senha as "
                                          "14:30:06",
        QStringLiteral("Usuário \"NINGUEM_COM_ESTE_NOME_NA_LOJA_TODA\" nâo existe "),
    };
    ASSERT_EQ(observacoes[1].size(), 100);
    EXPECT_EQ(logs(), observacoes);
    // The other columns cut alike, marked where they were cut.
    data::Recordset rs = le("Select UsuCodigo, LogEstacao From UsLog");
    for (const QString &login : {digitado, digitado, QStringLiteral("NINGUEM_COM_ESTE_NOME_NA_LOJA_TODA")}) {
        ASSERT_FALSE(rs.EOF_());
        EXPECT_EQ(rs("UsuCodigo").text(), login.left(19) + "…");
        EXPECT_EQ(rs("LogEstacao").text(), "CAIXA-DO-SALAO-PRINCIPAL-DA-L…");
        rs.MoveNext();
    }
}

TEST_F(RegistroAcesso, ALoginTypedWithTrailingBlanksKeepsTheWordsOfEveryRow)
{
    // Ninety blanks after the login: still the user's try, counted and
    // blocking, each row in the system's words.
    politica(2, 999, 999);
    criaUsuario("SUPT3", "certa", 7);
    const QString digitado = "SUPT3" + QString(90, QChar(u' '));
    entra(digitado, "errada");
    entra(digitado, "errada");
    EXPECT_EQ(coluna("SUPT3", "UsuSituacao").text(), "B");
    const QStringList linhas = logs();
    ASSERT_EQ(linhas.size(), 2);
    EXPECT_EQ(linhas[0], "Usuário \"SUPT3" + QString(28, QChar(u' ')) +
                             "…\" tentou sem sucesso a digitação de sua senha as 14:30:05");
    EXPECT_EQ(linhas[1], "Usuário \"SUPT3" + QString(10, QChar(u' ')) +
                             "…\" (ESTÁ BLOQUEADO), tentou sem sucesso a digitação de sua senha as 14:30:06");
    for (const QString &linha : linhas)
        EXPECT_EQ(linha.size(), LogAcesso::kLarguraObservacao);
}

TEST_F(RegistroAcesso, WhatAPersonTypesCannotMakeARowThatReadsAsAnotherUsers)
{
    politica(5, 999, 999);
    criaUsuario("SUP1", "certa", 7);
    sim->current = QDateTime(kHoje, QTime(3, 0, 0));
    // SUP1's own wrong password at 03:00:00, the row every forgery aims at.
    entra("SUP1", "errada");
    const QString real = QStringLiteral("Usuário \"SUP1\" tentou sem sucesso a digitação de sua senha as 03:00:00");
    ASSERT_EQ(logs(), QStringList(real));
    // Logins that are no user, typed to read as that row.
    const QString forjados[] = {
        "SUP1 tentou sem sucesso a digitação de sua senha as 03:00:00" + QString(60, QChar(u' ')),
        QStringLiteral("SUP1\" tentou sem sucesso a digitação de sua senha as 03:00:00"),
        QStringLiteral("SUP1\" tentou sem sucesso a digitação de sua senha as 03:00:00\""),
        "SUP1" + QString(16, QChar(u' ')) + "X",
    };
    for (const QString &forjado : forjados) {
        boxes.answer(forms::vbOK, "Usuário não existe");
        entra(forjado, "x");
    }
    ASSERT_EQ(logs().size(), 5) << logs().join('\n').toStdString();
    // A quote typed cannot close the quotes: it is written as its code.
    EXPECT_EQ(logs()[2], "Usuário \"SUP1<U+0022> tentou sem sucesso a digitação de sua senha as 03:00:00\" nâo existe ");
    // The database finds one row of SUP1, by its user or by its words.
    EXPECT_EQ(valor("Select Count(*) From UsLog Where UsuCodigo = 'SUP1'").toLong(), 1);
    EXPECT_EQ(valor("Select Count(*) From UsLog Where LogObservacao = '" + real + "'").toLong(), 1);
    EXPECT_EQ(valor("Select Count(*) From UsLog Where LogObservacao Starting 'Usuário \"SUP1\"'").toLong(), 1);
    EXPECT_EQ(valor("Select Count(*) From UsLog Where LogObservacao Containing 'tentou sem sucesso' And "
                    "LogObservacao Not Containing 'nâo existe'")
                  .toLong(),
              1);
}

// Texts no column of the log can hold, each written readable: the database's
// set as it converts it, every character that does not show as its code.
TEST_F(RegistroAcesso, TextsTheDatabaseCannotHoldAreWrittenReadableAndCutWhole)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Caso {
        QString texto;
        int largura;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("João Ção €"), 30, QStringLiteral("João Ção €")},
        {"caixa" + emoji + "-01", 30, QStringLiteral("caixa<U+1F600>-01")},
        {QString::fromUtf8("收银台"), 30, QStringLiteral("<U+6536><U+94F6><U+53F0>")},
        {QString::fromUtf8("Ő"), 30, QStringLiteral("<U+0150>")},
        {QString::fromUtf8("abc\u202Edef"), 30, QStringLiteral("abc<U+202E>def")},
        {QString::fromUtf8("\u200Fana\u200E"), 30, QStringLiteral("<U+200F>ana<U+200E>")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), 30, QStringLiteral("a<U+0000>b")},
        {QString::fromUtf8("Jose\u0301"), 30, QStringLiteral("Jose<U+0301>")},
        {QString(120, QChar(u'x')), 100, QString(99, QChar(u'x')) + "…"},
        // Cut never inside a code.
        {"abc" + emoji, 8, QStringLiteral("abc…")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LogAcesso::cabe(c.texto, c.largura), c.esperado) << c.esperado.toStdString();
    // The computer's name as the system gives it, and the login as typed.
    for (const Caso &c : casos) {
        gConexao.Execute("Delete From UsLog");
        sim->workstation = c.texto;
        ASSERT_TRUE(LogAcesso::grava(c.texto, LogAcesso::observacao("Usuário ", c.texto, " nâo existe ")));
        const data::Recordset rs = le("Select UsuCodigo, LogEstacao, LogObservacao From UsLog");
        EXPECT_EQ(rs("LogEstacao").text(), LogAcesso::cabe(c.texto, 30)) << c.esperado.toStdString();
        EXPECT_EQ(rs("UsuCodigo").text(), LogAcesso::cabe(c.texto, 20)) << c.esperado.toStdString();
        EXPECT_TRUE(rs("LogObservacao").text().startsWith("Usuário \"")) << c.esperado.toStdString();
        EXPECT_TRUE(rs("LogObservacao").text().endsWith("\" nâo existe ")) << c.esperado.toStdString();
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('|').toStdString();
    }
}

TEST_F(RegistroAcesso, ALogRowThatCannotBeWrittenIsToldAndTheTryStillCounts)
{
    politica(5, 999, 999);
    criaUsuario("JOAO", "certa");
    // The database refuses every row of the log.
    gConexao.Execute("Create Exception UsLogRecusado 'registro de acesso recusado pelo banco'");
    gConexao.Execute("Create Trigger UsLogRecusa For UsLog Before Insert As Begin Exception UsLogRecusado; End");
    entra("JOAO", "errada");
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Não foi possível gravar o registro de acesso (UsLog):"))
        << boxes.texts()[0].toStdString();
    EXPECT_TRUE(boxes.texts()[0].contains("registro de acesso recusado pelo banco")) << boxes.texts()[0].toStdString();
    EXPECT_EQ(boxes.texts()[1], "Atenção, Senha Inválida ");
    EXPECT_EQ(coluna("JOAO", "UsuTentativas").toLong(), 1);
    EXPECT_FALSE(gConexao.inTransaction());

    // The box's wrong password is told alike.
    auto &box = forms::Default<FrmUsuario>();
    mostra(box);
    box.cbLogin->SetFocus();
    forms::type("JOAO");
    forms::press(Qt::Key_Return);
    forms::type("errada");
    forms::press(Qt::Key_Return);
    ASSERT_EQ(boxes.texts().size(), 4);
    EXPECT_TRUE(boxes.texts()[2].startsWith("Não foi possível gravar o registro de acesso (UsLog):"));
    EXPECT_EQ(boxes.texts()[3], " Senha Errada ");
    EXPECT_EQ(coluna("JOAO", "UsuTentativas").toLong(), 2);
    EXPECT_FALSE(gConexao.inTransaction());
}
