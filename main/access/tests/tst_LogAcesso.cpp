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

    const QStringList observacoes{
        "Usuário " + digitado + " tentou sem sucesso a digitação de sua senha as 14:30:05",
        ("Usuário " + digitado + " (ESTÁ BLOQUEADO), tentou sem sucesso a digitação de sua senha as 14:30:06")
            .left(100),
        QStringLiteral("Usuário NINGUEM_COM_ESTE_NOME_NA_LOJA_TODA nâo existe "),
    };
    ASSERT_GT(observacoes[1].size(), 99);
    EXPECT_EQ(logs(), observacoes);
    data::Recordset rs = le("Select UsuCodigo, LogEstacao From UsLog");
    for (const QString &login : {digitado, digitado, QStringLiteral("NINGUEM_COM_ESTE_NOME_NA_LOJA_TODA")}) {
        ASSERT_FALSE(rs.EOF_());
        EXPECT_EQ(rs("UsuCodigo").text(), login.left(20));
        EXPECT_EQ(rs("LogEstacao").text(), "CAIXA-DO-SALAO-PRINCIPAL-DA-LO");
        rs.MoveNext();
    }
}

TEST_F(RegistroAcesso, TextsTheDatabaseCannotHoldBecomeOneMarkEachAndAreCut)
{
    struct Caso {
        QString texto;
        int largura;
        QString esperado;
    };
    const Caso casos[] = {
        {QStringLiteral("João Ção €"), 30, QStringLiteral("João Ção €")},
        {QString::fromUtf8("caixa \xF0\x9F\x98\x80 um"), 30, QStringLiteral("caixa ? um")},
        {QString::fromUtf8("\xE4\xB8\xAD\xE6\x96\x87"), 30, QStringLiteral("??")},
        {QString(120, QChar(u'x')), 100, QString(100, QChar(u'x'))},
        {QString::fromUtf8("abc\xF0\x9F\x98\x80"), 4, QStringLiteral("abc?")},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(LogAcesso::cabe(c.texto, c.largura), c.esperado) << c.texto.toStdString();
    // Such a row is kept as cut.
    sim->workstation = "CAIXA";
    ASSERT_TRUE(LogAcesso::grava(QString::fromUtf8("ANA\xF0\x9F\x98\x80"),
                                 QString::fromUtf8("\xF0\x9F\x98\x80") + QString(150, QChar(u'z'))));
    EXPECT_EQ(logs(), QStringList("?" + QString(99, QChar(u'z'))));
    EXPECT_EQ(valor("Select UsuCodigo From UsLog").text(), "ANA?");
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
