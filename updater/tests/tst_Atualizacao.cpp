// A whole update through the window: a base without any step brought to the
// last step, with the same schema as the delivered database.
#include "updater/tests/Atualizador.h"

#include "common/LmMisc.h"
#include "database/StepCatalogue.h"
#include "database/testing/EarlierUpdater.h"
#include "database/testing/PrivateServer.h"
#include "platform/data/testing/RunningStatement.h"
#include "updater/frmFechar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QThread>
#include <set>

using namespace testes;

namespace {

// Answers as an installer would: No to the scale-label question, Yes to
// running the update again, OK to every message; the barrier dialog is
// closed with its button. Every box is kept.
class Instalador : public forms::BoxResponder {
public:
    Instalador() : anterior(forms::responder()) { forms::setResponder(this); }
    ~Instalador() override { forms::setResponder(anterior); }

    int message(const forms::BoxRecord &box) override
    {
        textos << box.text;
        if (aoMostrar)
            aoMostrar();
        if ((box.buttons & 7) != forms::vbYesNo)
            return forms::vbOK;
        return box.text.startsWith("Executar a Atualização Novamente") ? forms::vbYes : forms::vbNo;
    }
    QString input(const forms::BoxRecord &) override { return QString(); }
    void beep() override {}
    bool commonDialog(forms::DialogRequest &) override { return false; }
    int modal(QDialog *form) override
    {
        auto *fechar = dynamic_cast<frmFechar *>(form);
        if (!fechar) {
            ADD_FAILURE() << "modal form " << form->metaObject()->className();
            return 0;
        }
        ++barreiras;
        fechar->Command1_Click();
        return 0;
    }
    int conta(const QString &inicio) const
    {
        int n = 0;
        for (const QString &t : textos)
            n += t.startsWith(inicio);
        return n;
    }

    QStringList textos;
    int barreiras = 0;
    // Looks at the window while a box stands.
    std::function<void()> aoMostrar;

private:
    forms::BoxResponder *anterior;
};

// Told from inside a statement a step sends: whether the window takes an event
// posted to it while the statement runs (it is then drawn and answers the
// window manager). A statement sent from the window's thread holds it, and
// nothing posted to it is taken before the statement ends: false.
bool janelaAtendeDurante()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread())
        return false;
    QSemaphore atendido;
    QMetaObject::invokeMethod(
        app, [&atendido] { atendido.release(); }, Qt::QueuedConnection);
    // (Only a window that never takes it makes this wait its whole minute.)
    return atendido.tryAcquire(1, 60000);
}

// Told from inside a statement sent beside the window: what the window shows
// while it runs: the caption, whether the bar is one without an end (it
// moves by itself), and whether the waiting shapes go round meanwhile (the
// shape lit when asked gives way to another before the statement ends).
QString janelaTrabalhaDurante(FrmAtualiza &f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (QThread::currentThread() == app->thread())
        return QStringLiteral("na linha da janela");
    const auto naJanela = [app](const std::function<void()> &faz) {
        QMetaObject::invokeMethod(app, faz, Qt::BlockingQueuedConnection);
    };
    const std::array<forms::Shape *, 5> formas{f.Shape1, f.Shape2, f.Shape3, f.Shape4, f.Shape5};
    const auto acesa = [&] {
        int n = -1;
        naJanela([&] {
            for (int i = 0; i < 5; ++i)
                if (formas[size_t(i)]->Visible())
                    n = i;
        });
        return n;
    };
    QString estado;
    naJanela([&] {
        estado = (f.lblProgresso->Visible() ? f.lblProgresso->Caption() : QStringLiteral("(sem legenda)")) +
                 (f.trmStatus->Visible() && f.trmStatus->Min() == f.trmStatus->Max() ? " | barra em andamento"
                                                                                     : " | barra parada");
    });
    const int primeira = acesa();
    // (Only a window whose shapes never move makes this wait its whole minute.)
    QElapsedTimer espera;
    espera.start();
    bool andou = false;
    while (!(andou = acesa() != primeira) && espera.elapsed() < 60000)
        QThread::yieldCurrentThread();
    return estado + (andou ? " | formas andando" : " | formas paradas");
}

// The schema as the system tables tell it, one sorted line per object or
// column; names the engine makes up are numbered anew.
QStringList esquema(const QString &arquivo)
{
    data::Connection cn;
    cn.Open(database::connectionTextFor(arquivo));
    static const QRegularExpression gerado(R"(^(RDB\$|INTEG_|RDB\$PRIMARY|RDB\$FOREIGN)\d+$)");
    auto nome = [](const vb::Variant &v) {
        QString s = v.text().trimmed();
        const auto m = gerado.match(s);
        return m.hasMatch() ? m.captured(1) + "#" : s;
    };
    QStringList linhas;
    auto consulta = [&](const QString &tipo, const QString &sql) {
        for (data::Recordset rs(cn, sql); !rs.EOF_(); rs.MoveNext()) {
            QStringList campos{tipo};
            for (int i = 0; i < rs.FieldCount(); ++i)
                campos << nome(rs.value(i));
            linhas << campos.join(" | ");
        }
    };
    consulta("coluna", "Select rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION, rf.RDB$FIELD_NAME, f.RDB$FIELD_TYPE, "
                       "f.RDB$FIELD_SUB_TYPE, f.RDB$FIELD_LENGTH, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, "
                       "f.RDB$CHARACTER_LENGTH, Coalesce(rf.RDB$NULL_FLAG, f.RDB$NULL_FLAG, 0), "
                       "Cast(rf.RDB$DEFAULT_SOURCE As Varchar(2000)), Cast(f.RDB$COMPUTED_SOURCE As Varchar(2000)), "
                       "rf.RDB$FIELD_SOURCE "
                       "From RDB$RELATION_FIELDS rf Join RDB$FIELDS f On f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
                       "Where Coalesce(rf.RDB$SYSTEM_FLAG, 0) = 0");
    consulta("visao", "Select RDB$RELATION_NAME, Cast(RDB$VIEW_SOURCE As Varchar(8000)) From RDB$RELATIONS "
                      "Where RDB$VIEW_BLR Is Not Null And Coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    consulta("indice", "Select i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, Coalesce(i.RDB$UNIQUE_FLAG, 0), "
                       "Coalesce(i.RDB$INDEX_INACTIVE, 0), Coalesce(i.RDB$INDEX_TYPE, 0), i.RDB$FOREIGN_KEY, "
                       "s.RDB$FIELD_POSITION, s.RDB$FIELD_NAME From RDB$INDICES i Left Join RDB$INDEX_SEGMENTS s "
                       "On s.RDB$INDEX_NAME = i.RDB$INDEX_NAME Where Coalesce(i.RDB$SYSTEM_FLAG, 0) = 0");
    consulta("restricao", "Select c.RDB$CONSTRAINT_NAME, c.RDB$CONSTRAINT_TYPE, c.RDB$RELATION_NAME, "
                          "c.RDB$INDEX_NAME, r.RDB$CONST_NAME_UQ, r.RDB$UPDATE_RULE, r.RDB$DELETE_RULE "
                          "From RDB$RELATION_CONSTRAINTS c Left Join RDB$REF_CONSTRAINTS r "
                          "On r.RDB$CONSTRAINT_NAME = c.RDB$CONSTRAINT_NAME "
                          "Where c.RDB$RELATION_NAME Not Starting With 'RDB$' "
                          "And c.RDB$RELATION_NAME Not Starting With 'MON$' "
                          "And c.RDB$RELATION_NAME Not Starting With 'SEC$'");
    consulta("gatilho", "Select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_TYPE, "
                        "Coalesce(RDB$TRIGGER_INACTIVE, 0), Char_Length(RDB$TRIGGER_SOURCE), Hash(RDB$TRIGGER_SOURCE) "
                        "From RDB$TRIGGERS Where Coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    consulta("procedimento", "Select RDB$PROCEDURE_NAME, Cast(RDB$PROCEDURE_SOURCE As Varchar(8000)) "
                             "From RDB$PROCEDURES Where Coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    consulta("parametro", "Select p.RDB$PROCEDURE_NAME, p.RDB$PARAMETER_TYPE, p.RDB$PARAMETER_NUMBER, "
                          "p.RDB$PARAMETER_NAME, f.RDB$FIELD_TYPE, f.RDB$FIELD_SCALE, f.RDB$FIELD_PRECISION, "
                          "f.RDB$CHARACTER_LENGTH From RDB$PROCEDURE_PARAMETERS p Join RDB$FIELDS f "
                          "On f.RDB$FIELD_NAME = p.RDB$FIELD_SOURCE Where Coalesce(p.RDB$SYSTEM_FLAG, 0) = 0");
    consulta("gerador", "Select RDB$GENERATOR_NAME From RDB$GENERATORS Where Coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    cn.Close();
    linhas.sort();
    return linhas;
}

// What one list has that the other does not, for a readable failure.
QString diferencas(const QStringList &a, const QStringList &b)
{
    QString out;
    const QSet<QString> sa(a.begin(), a.end()), sb(b.begin(), b.end());
    int n = 0;
    for (const QString &l : a)
        if (!sb.contains(l) && ++n <= 40)
            out += "- " + l + "\n";
    for (const QString &l : b)
        if (!sa.contains(l) && ++n <= 80)
            out += "+ " + l + "\n";
    return out;
}

} // namespace

TEST_F(Atualizador, BringsABaseWithoutStepsToTheDeliveredSchema)
{
    usaBaseSemPassos();
    escreveIni();
    Instalador instalador;
    forms::ExpectEnd fim;

    // Each start runs the update once; a failure of the first range and the
    // barrier end a run, and the next start goes on after them.
    QStringList lista;
    int partidas = 0;
    while (partidas < 8) {
        ++partidas;
        abre();
        lista += linhas();
        const bool completa = lista.contains("Versão atualizada");
        encerra();
        if (completa)
            break;
    }
    EXPECT_LT(partidas, 8);
    EXPECT_EQ(instalador.barreiras, 1);
    EXPECT_EQ(fim.calls, 1);   // the barrier's button
    // The steps that fail on a fresh base are reported one by one; 480, the
    // first failure after step 400, is passed over, and 618, the second,
    // ends the second range's call, which the driver runs once more.
    for (int n : {130, 341})
        EXPECT_EQ(instalador.conta(" Erro ao atualizar a Versão : " + QString::number(n) + " "), 1) << n;
    for (int n : {634, 635, 776, 834, 907, 921, 927})
        EXPECT_EQ(instalador.conta("AtualizaProecesso2  Erro ao atualizar a Versão : " + QString::number(n) + " "), 1)
            << n;
    for (int n : {480, 618})
        EXPECT_EQ(instalador.conta("AtualizaProecesso2  Erro ao atualizar a Versão : " + QString::number(n) + " "), 0)
            << n;
    EXPECT_EQ(instalador.conta("Executar a Atualização Novamente ?"), 7);
    EXPECT_EQ(instalador.conta("Este Cliente tem Balança"), 1);
    // Every step of the run order is recorded once.
    const database::StepCatalogue &catalogo = database::StepCatalogue::instance();
    std::set<int> numeros;
    for (int r = 1; r <= 4; ++r)
        for (const database::Step *s : catalogo.range(r))
            numeros.insert(s->number);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL"), qint64(numeros.size()));
    EXPECT_EQ(valor("Select Count(*) From (Select Numero From TREVANDIL Group By Numero Having Count(*) > 1)"), 0);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 52"), 0);
    // The change list has the steps' lines in run order.
    EXPECT_LT(lista.indexOf("Nº: 1020 - Atualiza o Saldo do Cliente - Busca no Módulo Financeiro"),
              lista.indexOf("Nº: 1126 - Inicia Processo de Performance para rodar em mais de 50 Pdvs"));
    EXPECT_GE(lista.indexOf("Nº: 1020 - Atualiza o Saldo do Cliente - Busca no Módulo Financeiro"), 0);
    EXPECT_TRUE(lista.contains("Nº: 1126 - Inicia Processo de Performance para rodar em mais de 50 Pdvs"));
    EXPECT_TRUE(lista.contains("Libera todos os Menus para o Administrador"));

    // The company's row the base had before the steps has its one register.
    EXPECT_EQ(valor("Select QuantCaixa From CliDono"), 1);

    const QStringList atualizado = esquema(banco.filePath("VENDAS.FDB"));
    const QStringList entregue = esquema(qEnvironmentVariable("QEL_TEMPLATE_DB"));
    EXPECT_GT(atualizado.size(), 3000);
    EXPECT_TRUE(atualizado == entregue) << diferencas(entregue, atualizado).toStdString();

    // A second start applies nothing.
    instalador.textos.clear();
    abre();
    EXPECT_EQ(linhas(), QStringList({"", "Versão atualizada"}));
    EXPECT_EQ(instalador.textos, QStringList({"FIM."}));
    EXPECT_EQ(janela().lblNVersao->Caption(), "1225");
    EXPECT_FALSE(janela().fraGIF->Visible());
}

// A database an earlier updater brought up to step 1161 holds the settings
// columns, the order procedure and the supplier and account columns of the
// delivered database, without the records of the steps that make them here
// nor the keys and indexes only this system makes; its PROGRAMADOR has the
// password that updater gave it (PROG18, scrambled) and its SUPERVISOR no
// rights, its administrator's profile the rights that updater's list gave
// it. One start applies those steps, adds only what is missing (a column
// dropped here), takes the built-in password away, gives SUPERVISOR the
// counter's menus and the administrator every menu the shop did not deny it,
// and ends in the one closing box, with the schema of the delivered database.
TEST_F(Atualizador, ADatabaseOfTheEarlierUpdaterIsUpdatedInOneStart)
{
    usaBancoEntregue();
    esquecePassos({1162, 1163, 1170, 1174, 1176, 1187, 1189});
    executa("Update CadUsuarios Set UsuSenha = '" + LmMisc::CodificaSenha("PROG18").replace("'", "''") +
            "' Where UsuCodigo = 'PROGRAMADOR'");
    const qint64 direitosSupervisor = valor("Select Count(*) From CadAcessMenu Where CodPerfil = 7");
    executa("Delete From CadAcessMenu Where CodPerfil = 7");
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        database::testing::makeEarlierAdministratorRights(cn);
    }
    // The menus of the main window (SUPERVISOR's rows name each) that the
    // administrator's profile is not given.
    const QString semDireito = "Select Count(*) From CadAcessMenu M Where M.CodPerfil = 7 And Not Exists (Select 1 "
                               "From CadAcessMenu A Where A.CodPerfil = 3 And A.AceId = M.AceId And A.AceSN = 'S')";
    executa("Update CadAcessMenu Set AceSN = 'N' Where CodPerfil = 3 And AceId = '0110'");
    executa("Alter Table Conta Drop Constraint fkContaidContaMov");
    executa("Drop Index idxComandaMovDiaLink");
    executa("Drop Index idxServicoDiaItem");
    executa("Alter Table Fornecedor Drop ULTCOMP");
    escreveIni();
    Instalador instalador;
    abre();
    EXPECT_EQ(instalador.textos, QStringList({"FIM."}));
    EXPECT_FALSE(janela().fraGIF->Visible());
    for (int n : {1162, 1163, 1170, 1174, 1176, 1187, 1189})
        EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = " + QString::number(n)), 1) << n;
    EXPECT_EQ(valor("Select Count(*) From CadUsuarios Where UsuCodigo = 'PROGRAMADOR' And UsuSenha = '" +
                    LmMisc::SenhaNaoDefinida + "'"),
              1);
    EXPECT_GT(direitosSupervisor, 0);
    EXPECT_EQ(valor("Select Count(*) From CadAcessMenu Where CodPerfil = 7"), direitosSupervisor);
    // The administrator's profile sees every menu but the one the shop denied it.
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 1192"), 1);
    EXPECT_EQ(valor(semDireito), 1);
    EXPECT_EQ(valor("Select Count(*) From CadAcessMenu Where CodPerfil = 3 And AceId = '0110' And AceSN = 'N'"), 1);
    encerra();
    const QStringList atualizado = esquema(banco.filePath("VENDAS.FDB"));
    const QStringList entregue = esquema(qEnvironmentVariable("QEL_TEMPLATE_DB"));
    EXPECT_TRUE(atualizado == entregue) << diferencas(entregue, atualizado).toStdString();
}

// What the rows of a shop's database mean after one start of the updater. A
// database of the earlier updater holds the earlier program's rows: an order
// paid in two parts with its whole service (4,00) on each payment, and a
// pizza of two halves. Updated, each payment keeps what it added to the
// service (4,00, then nothing) and the pizza what its halves took of its own
// item. A database of this system (1168 recorded) holds this program's
// rows, a part payment with none and the settling one with the service, and
// keeps them as they are.
TEST_F(Atualizador, TheUpdateKeepsWhatAShopsStoredRowsMean)
{
    const struct {
        const char *nome;
        bool anterior;        // brought up by the earlier updater
        const char *servicos; // the payments' service as stored before the update
        const char *depois;   // and after it: settlements / cash rows
        qint64 tomado;        // what the pizza's halves took of its item, as kept (-1 nothing)
    } casos[] = {
        {"earlier updater", true, "4 4", "4.00 0.00 / 4.00 0.00", 2},
        {"this system", false, "0 4", "0.00 4.00 / 0.00 4.00", -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        usaBancoEntregue();
        {
            data::Connection cn;
            cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
            if (c.anterior)
                database::testing::makeEarlierUpdaterDatabase(cn);
            else
                cn.Execute("Delete From TREVANDIL Where Numero = 1188");
            cn.Execute("Insert Into Comanda (idComanda, Status, Total, ValorGarcom, TotalPago, Caixa) Values "
                       "(71, 'F', 40, 4, 44, 1)");
            for (const QString &servico : QString(c.servicos).split(' ')) {
                const QString baixa = data::Recordset(cn, "Insert Into BaixaReceber (idComanda, ValorCobrado, "
                                                          "ValorGarcom) Values (71, 22, " +
                                                              servico + ") Returning idBaixa")
                                          .value(0)
                                          .text();
                cn.Execute("Insert Into Caixa (Caixa, TipoMovimento, Status, ValorCobrado, ValorGarcom, idBaixa) "
                           "Values (1, 'E', 'A', 22, " +
                           servico + ", " + baixa + ")");
            }
            const QString pizza = data::Recordset(cn, "Insert Into ComandaMovimentoDia (idComanda, idItemProduto, "
                                                      "Quantidade, Normal) Values (71, 999, 1, 'N') Returning "
                                                      "idItemComanda")
                                      .value(0)
                                      .text();
            for (int meia = 0; meia < 2; ++meia)
                cn.Execute("Insert Into ComandaMovimentoDia (idComanda, idItemProduto, Quantidade, idLink, idTipo, "
                           "Normal) Values (71, 11, 0.5, " +
                           pizza + ", 1, 'M')");
            cn.Close();
        }
        escreveIni();
        Instalador instalador;
        abre();
        EXPECT_EQ(instalador.textos, QStringList({"FIM."}));
        encerra();
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        const auto texto = [&](const QString &sql) { return data::Recordset(cn, sql).value(0).text(); };
        EXPECT_EQ(texto("Select List(ValorGarcom, ' ') From (Select ValorGarcom From BaixaReceber Order By idBaixa)") +
                      " / " +
                      texto("Select List(ValorGarcom, ' ') From (Select ValorGarcom From Caixa Order By idCaixa)"),
                  c.depois);
        EXPECT_EQ(valor("Select EstoqueItemDetalhes From ComandaMovimentoDia Where idLink Is Null"), c.tomado);
        EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero In (1168, 1188)"), 2);
        cn.Close();
        QFile::remove(banco.filePath("VENDAS.FDB"));
    }
}

// A shop's accounts from before the instalments kept what they posted to
// the cash: a payable paid 150,00 and taken into a daily closing, with the
// withdrawal the accounts screen posted for it; a receivable paid 80,00 and
// taken in; one paid and not yet taken in; a sale on the customer's account
// taken in while still open. Updated, the instalments taken in paid are
// posted in full (what they were paid), the others have posted nothing, and
// every cash row stays as it was.
TEST_F(Atualizador, AnEarlierShopsPostedInstalmentsKeepTheirRowsAndAreTakenAsPostedInFull)
{
    usaBancoEntregue();
    const QString linhas = "Select List(L, ' ') From (Select C.idCaixa || ':' || C.TipoMovimento || ':' || "
                           "C.ValorCobrado || ':' || C.Status || ':' || Coalesce(C.idMovimento, 0) || ':' || "
                           "(Select List(D.ValorPagto) From CaixaPagDet D Where D.idCaixa = C.idCaixa) As L From "
                           "Caixa C Order By C.idCaixa)";
    QString antes;
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        // The database as it was before: no column, no check, no record.
        cn.Execute("Drop Trigger DOMINIO_CONTADET");
        cn.Execute("Alter Table ContaDet Drop ValorCaixa");
        cn.Execute("Delete From TREVANDIL Where Numero = 1225");
        cn.Execute("Insert Into Conta (CodConta, PR, cancelada) Values (1, 'P', 'N')");
        cn.Execute("Insert Into Conta (CodConta, PR, cancelada) Values (2, 'R', 'N')");
        const struct {
            int detalhe, conta;
            const char *valorPago, *paga, *baixaCaixa;
        } parcelas[] = {
            {11, 1, "150", "S", "S"},
            {21, 2, "80", "S", "S"},
            {22, 2, "60", "S", "N"},
            {23, 2, "0", "N", "S"},
        };
        for (const auto &p : parcelas)
            cn.Execute(QString("Insert Into ContaDet (CODCONTADET, CodConta, Parcela, ValorParcela, ValorPago, Paga, "
                               "cancelada, BaixaCaixa) Values (%1, %2, 1, 150, %3, '%4', 'N', '%5')")
                           .arg(p.detalhe)
                           .arg(p.conta)
                           .arg(p.valorPago, p.paga, p.baixaCaixa));
        // The withdrawal the screen posted for the payable, in a closed period.
        cn.Execute("Insert Into MovimentoCaixa (idMovimento, TipoMovimento, Valor, Descricao, Caixa) Values (901, 'S', "
                   "150, 'Doc2 : Conta : ALUGUEL Data : 05/03/2025', 1)");
        const QString caixa = data::Recordset(cn, "Insert Into Caixa (idMovimento, TipoMovimento, Status, "
                                                  "ValorCobrado, Caixa) Values (901, 'S', 'F', 150, 1) Returning "
                                                  "idCaixa")
                                  .value(0)
                                  .text();
        cn.Execute("Insert Into CaixaPagDet (idCaixa, TipoPagamento, ValorPagto) Values (" + caixa + ", 1, 150)");
        antes = data::Recordset(cn, linhas).value(0).text();
        cn.Close();
    }
    escreveIni();
    Instalador instalador;
    abre();
    EXPECT_EQ(instalador.textos, QStringList({"FIM."}));
    encerra();
    data::Connection cn;
    cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
    const auto texto = [&](const QString &sql) { return data::Recordset(cn, sql).value(0).text(); };
    EXPECT_EQ(texto("Select List(CODCONTADET || ':' || Coalesce(ValorCaixa, 0), ' ') From (Select CODCONTADET, "
                    "ValorCaixa From ContaDet Order By CODCONTADET)"),
              "11:150.00 21:80.00 22:0.00 23:0.00");
    EXPECT_EQ(texto(linhas), antes);
    EXPECT_EQ(texto("Select Count(*) From TREVANDIL Where Numero = 1225"), "1");
    // What an instalment posts is never below zero, now in the engine too.
    EXPECT_ANY_THROW(cn.Execute("Update ContaDet Set ValorCaixa = -0.01 Where CODCONTADET = 22"));
    cn.Close();
}

namespace {

// A shop of the earlier updater: orders of 40,00 + 4,00 paid in two parts,
// the whole service on each payment as the earlier program wrote it, and a
// pizza of two halves on the day's lines and on the closed ones.
void lojaAnterior(data::Connection &cn)
{
    database::testing::makeEarlierUpdaterDatabase(cn);
    cn.Execute("EXECUTE BLOCK AS DECLARE i INTEGER = 0; DECLARE b INTEGER; DECLARE p INTEGER; BEGIN"
               " WHILE (i < 20) DO BEGIN"
               "  INSERT INTO Comanda (idComanda, Status, Total, ValorGarcom, TotalPago, Caixa)"
               "   VALUES (1000 + :i, 'F', 40, 4, 44, 1);"
               "  INSERT INTO BaixaReceber (idComanda, ValorCobrado, ValorGarcom) VALUES (1000 + :i, 22, 4)"
               "   RETURNING idBaixa INTO :b;"
               "  INSERT INTO Caixa (Caixa, TipoMovimento, Status, ValorCobrado, ValorGarcom, idBaixa)"
               "   VALUES (1, 'E', 'A', 22, 4, :b);"
               "  INSERT INTO BaixaReceber (idComanda, ValorCobrado, ValorGarcom) VALUES (1000 + :i, 22, 4)"
               "   RETURNING idBaixa INTO :b;"
               "  INSERT INTO Caixa (Caixa, TipoMovimento, Status, ValorCobrado, ValorGarcom, idBaixa)"
               "   VALUES (1, 'E', 'A', 22, 4, :b);"
               "  i = i + 1;"
               " END"
               " INSERT INTO ComandaMovimentoDia (idComanda, idItemProduto, Quantidade, Normal)"
               "  VALUES (1000, 999, 1, 'N') RETURNING idItemComanda INTO :p;"
               " INSERT INTO ComandaMovimentoDia (idComanda, idItemProduto, Quantidade, idLink, idTipo, Normal)"
               "  VALUES (1000, 11, 0.5, :p, 1, 'M');"
               " INSERT INTO ComandaMovimentoDia (idComanda, idItemProduto, Quantidade, idLink, idTipo, Normal)"
               "  VALUES (1000, 11, 0.5, :p, 1, 'M');"
               " INSERT INTO ComandaMovimento (idComanda, idItemProduto, Quantidade, Normal)"
               "  VALUES (1001, 999, 2, 'N') RETURNING idItemComanda INTO :p;"
               " INSERT INTO ComandaMovimento (idComanda, idItemProduto, Quantidade, idLink, idTipo, Normal)"
               "  VALUES (1001, 11, 1, :p, 1, 'M');"
               " INSERT INTO ComandaMovimento (idComanda, idItemProduto, Quantidade, idLink, idTipo, Normal)"
               "  VALUES (1001, 11, 1, :p, 1, 'M');"
               "END");
}

// The service each payment of the shop records, in the payments' order.
const QString kServicos =
    QStringLiteral("Select List(ValorGarcom, ' ') From (Select ValorGarcom From BaixaReceber Order By idBaixa)");

// What the update changes in such a shop, and the steps it recorded.
QString linhasDaLoja(data::Connection &cn)
{
    const auto lista = [&cn](const QString &sql) { return data::Recordset(cn, sql).value(0).text(); };
    return lista("Select List(idBaixa || ':' || ValorGarcom, ' ') From (Select idBaixa, ValorGarcom From "
                 "BaixaReceber Order By idBaixa)") +
           " / " +
           lista("Select List(idCaixa || ':' || ValorGarcom, ' ') From (Select idCaixa, ValorGarcom From Caixa "
                 "Order By idCaixa)") +
           " / " +
           lista("Select List(idItemComanda || ':' || Coalesce(EstoqueItemDetalhes, '-'), ' ') From (Select "
                 "idItemComanda, EstoqueItemDetalhes From ComandaMovimentoDia Order By idItemComanda)") +
           " / " +
           lista("Select List(idItemComanda || ':' || Coalesce(EstoqueItemDetalhes, '-'), ' ') From (Select "
                 "idItemComanda, EstoqueItemDetalhes From ComandaMovimento Order By idItemComanda)") +
           " / " +
           lista("Select List(Numero, ' ') From (Select Numero From TREVANDIL Where Numero > 1161 Order By "
                 "Numero)");
}

// The updater's tests that run an update to its end as an installer does.
class Atualizacao : public Atualizador {
protected:
    // One start of the updater on the database of qel.ini, to its one
    // closing box; the change list is kept.
    // The step's progress that the window shows, by name.
    QStringList progressoVisivel()
    {
        FrmAtualiza &f = janela();
        QStringList visiveis;
        for (forms::Control *c :
             std::initializer_list<forms::Control *>{&*f.lblAguardeDemora, &*f.lblProgresso, &*f.trmStatus, &*f.fraGIF})
            if (c->Visible())
                visiveis << c->Name();
        return visiveis;
    }

    QStringList atualiza()
    {
        Instalador instalador;
        abre();
        EXPECT_EQ(instalador.textos, QStringList({"FIM."}));
        const QStringList lista = linhas();
        encerra();
        return lista;
    }
};

} // namespace

// TREVANDIL killed inside step 1188, while the step's last statement waits
// for a closed pizza line another connection holds (the step's first
// statements done), leaves neither the step's record nor any of its
// changes; started again, it runs the step whole, and the shop's rows are
// those of an update never cut.
TEST_F(Atualizacao, AnUpdateKilledInsideAStepOfThisSystemDoesItWholeAtTheNextStart)
{
    usaBancoEntregue();
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        lojaAnterior(cn);
    }
    escreveIni();
    atualiza();
    QString inteiro;
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        inteiro = linhasDaLoja(cn);
    }
    ASSERT_TRUE(inteiro.contains(" 1168 1169 ")) << inteiro.toStdString();

    // The same shop on the private server, with the updater's own program folder.
    QTemporaryDir loja;
    const QString arquivo = database::testing::copyTemplate(loja);
    QString antes;
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(arquivo));
        lojaAnterior(cn);
        antes = database::testing::queryText(cn, kServicos);
    }
    database::testing::PrivateServer servidor(loja.filePath("run"));
    QString saida;
    ASSERT_TRUE(servidor.start(saida)) << saida.toStdString();
    const QString local = servidor.location(loja.path());
    QTemporaryDir programaCortado;
    for (const char *modelo : {"NFE/nfeConfig_novo.ini", "SAT/cfesatConfig_novo.ini", "NFCe/nfceConfig_novo.ini"}) {
        QDir().mkpath(QFileInfo(programaCortado.filePath(modelo)).absolutePath());
        QFile::copy(platform::build::binDir() + "/" + modelo, programaCortado.filePath(modelo));
    }
    vb::writeLines(programaCortado.filePath("qel.ini"), {local});

    data::Connection vigia;
    vigia.Open(database::connectionTextFor(local + "/VENDAS.FDB"));
    data::Connection dono;
    dono.Open(database::connectionTextFor(local + "/VENDAS.FDB"));
    dono.BeginTrans();
    dono.Execute("Update ComandaMovimento Set Quantidade = Quantidade Where idLink Is Null");
    QProcess trevandil;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QEL_APP_PATH", programaCortado.path());
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    trevandil.setProcessEnvironment(ambiente);
    trevandil.setProcessChannelMode(QProcess::ForwardedChannels);
    trevandil.start(platform::build::binDir() + "/trevandil", QStringList());
    ASSERT_TRUE(trevandil.waitForStarted());
    const bool esperando = platform::data::testing::waitForRunningStatement(
        vigia, "UPDATE ComandaMovimento SET EstoqueItemDetalhes", 60000, 1, servidor.lockFolder());
    trevandil.kill();
    trevandil.waitForFinished();
    dono.RollbackTrans();
    ASSERT_TRUE(esperando);
    const auto texto = [&vigia](const QString &sql) { return data::Recordset(vigia, sql).value(0).text(); };
    EXPECT_EQ(texto("Select Count(*) From TREVANDIL Where Numero In (1168, 1188)"), "0");
    EXPECT_EQ(texto(kServicos), antes);
    EXPECT_EQ(texto("Select Count(*) From ComandaMovimentoDia Where EstoqueItemDetalhes Is Not Null"), "0");

    // Started again, on the same shop.
    escreveIni({}, local);
    EXPECT_TRUE(atualiza().contains(database::StepCatalogue::instance().find(1188)->actions.back().text));
    EXPECT_EQ(linhasDaLoja(vigia), inteiro);
}

// A shop whose earlier updater made the busy terminals' cash-row procedure,
// whose cash rows carried no service: updated, the procedure is the one the
// updater makes, and the terminal's payments of an order of 40,00 + 4,00
// (a part payment, then the settling one) write on their cash rows the
// service each charged: 0,00, then 4,00.
TEST_F(Atualizacao, AnUpdatedShopsBusyTerminalWritesTheServiceItsPaymentChargedOnTheCashRow)
{
    usaBancoEntregue();
    {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        database::testing::makeEarlierUpdaterDatabase(cn);
        cn.Execute("create procedure PdvPrcCaixa (idBaixa INTEGER, DataAtual Date, DataAbertura Date, DataHora Date, "
                   "ValorCobrado NUMERIC(15,2), ValorRecebido NUMERIC(15,2), ValorTroco NUMERIC(15,2), UsuCodigo "
                   "Varchar(20), Caixa Integer) returns (Retorno Integer) as begin Insert Into caixa (idBaixa, "
                   "DataOperacao, DataFechamento, HorasOperacao, DataPrevisao, TipoMovimento, Status, PorcDesconto, "
                   "ValorDesconto, ValorArrend, ValorCobrado, ValorRecebido, ValorGarcom, ValorTroco, UsuCodigo, "
                   "Caixa) Values (:idBaixa, :DataAtual, :DataAbertura, :DataHora, :DataHora, 'E', 'A', 0, 0, 0, "
                   ":ValorCobrado, :ValorRecebido, 0, :ValorTroco, :UsuCodigo, :Caixa); suspend; End");
    }
    escreveIni();
    EXPECT_TRUE(atualiza().contains(database::StepCatalogue::instance().find(1190)->actions.back().text));
    data::Connection cn;
    cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
    cn.Execute("Insert Into Comanda (idComanda, Status, Total, ValorGarcom, TotalPago, Caixa) Values (71, 'F', 40, 4, "
               "44, 1)");
    QStringList caixas;
    for (const char *servico : {"0", "4"}) {
        const QString baixa = data::Recordset(cn, QString("Insert Into BaixaReceber (idComanda, ValorCobrado, "
                                                          "ValorGarcom) Values (71, 22, %1) Returning idBaixa")
                                                      .arg(servico))
                                  .value(0)
                                  .text();
        data::Recordset(cn, "Select * From PdvPrcCaixa (" + baixa +
                                ", Current_Date, Current_Date, Current_Date, 22, 22, 0, 'ADM', 1)");
        caixas << data::Recordset(cn, "Select ValorGarcom || '' From Caixa Where idBaixa = " + baixa).value(0).text();
    }
    EXPECT_EQ(caixas, QStringList({"0.00", "4.00"}));
    const auto fonte = [](data::Connection &c) {
        return data::Recordset(c, "Select RDB$PROCEDURE_SOURCE From RDB$PROCEDURES Where RDB$PROCEDURE_NAME = "
                                  "'PDVPRCCAIXA'")
            .value(0)
            .text();
    };
    // The procedure the updater makes on a database without it.
    QTemporaryDir nova;
    database::testing::copyTemplate(nova);
    janela().ConectaBanco(nova.path());
    janela().IniciaProcessoPerformance();
    EXPECT_EQ(fonte(cn), fonte(ConexaoGlobal));
    EXPECT_TRUE(fonte(cn).contains("BaixaReceber")) << fonte(cn).toStdString();
}

TEST_F(Atualizador, TheBarrierEndsTheProgramWithoutClosingTheConnection)
{
    usaBancoEntregue();
    esquecePassos({245, 238});
    escreveIni();
    forms::ExpectEnd fim;
    boxes.onModal<frmFechar>([](frmFechar *f) {
        EXPECT_EQ(f->Caption(), "Checkout");
        EXPECT_EQ(f->Label1->Caption(), "FECHAR TODOS OS CHECKOUT'S");
        EXPECT_EQ(f->Label2->Caption(), "Executar a Atualização Novamente");
        f->Command1_Click();
        return 0;
    });
    abre();
    EXPECT_GE(fim.calls, 1);
    EXPECT_TRUE(ConexaoGlobal.isOpen());
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 245"), 1);
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 238"), 0);
    encerra();
    // The next start goes on past the barrier.
    boxes.answer(forms::vbOK, "FIM.");
    abre();
    EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = 238"), 1);
}

namespace {

// Answers each box through a function of the test, so the test can act
// between two boxes as the user would.
class Respostas : public forms::BoxResponder {
public:
    explicit Respostas(std::function<int(const QString &)> resposta)
        : anterior(forms::responder()), resposta(std::move(resposta))
    {
        forms::setResponder(this);
    }
    ~Respostas() override { forms::setResponder(anterior); }

    int message(const forms::BoxRecord &box) override
    {
        textos << box.text;
        return resposta(box.text);
    }
    QString input(const forms::BoxRecord &) override { return QString(); }
    void beep() override {}
    bool commonDialog(forms::DialogRequest &) override { return false; }
    int modal(QDialog *) override { return 0; }

    QStringList textos;

private:
    forms::BoxResponder *anterior;
    std::function<int(const QString &)> resposta;
};

} // namespace

// An item key left out because items point at a missing row is offered at
// the end of every update, with the items listed, and created on Yes once
// they are mended; No leaves it for the next update.
TEST_F(Atualizador, AnItemKeyLeftOutIsOfferedUntilTheItemsAreMended)
{
    usaBancoEntregue();
    executa("ALTER TABLE ProdutoEstoque DROP CONSTRAINT fkProdEstGrupo");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProdGrupo) Values (3, 99)");
    executa("Insert Into ProdutoEstoque (IDITEMPRODUTO, idProdGrupo) Values (5, 98)");
    escreveIni();
    const QString oferta = "Chaves dos produtos não criadas porque há produtos apontando para códigos inexistentes:"
                           "\n\nChave fkProdEstGrupo não criada: produtos 3, 5 apontam para ProdutoGrupo inexistente"
                           "\n\nCorrija esses produtos e responda Sim para criar as chaves agora, ou Não para "
                           "deixá-las para a próxima atualização.";
    const auto chave = [&] {
        return valor("Select Count(*) From RDB$RELATION_CONSTRAINTS Where RDB$CONSTRAINT_NAME = 'FKPRODESTGRUPO'");
    };
    {
        Respostas r([](const QString &texto) { return texto == "FIM." ? forms::vbOK : forms::vbNo; });
        abre();
        EXPECT_EQ(r.textos, QStringList({oferta, "FIM."}));
        EXPECT_EQ(chave(), 0);
        encerra();
    }
    {
        // Yes while one item is still broken: offered again naming it; mended, then Yes creates the key.
        int ofertas = 0;
        Respostas r([&](const QString &texto) {
            if (texto == "FIM.")
                return forms::vbOK;
            if (++ofertas == 1)
                executa("Update ProdutoEstoque Set idProdGrupo = Null Where IDITEMPRODUTO = 3");
            else
                executa("Insert Into ProdutoGrupo (idProdGrupo, Descricao) Values (98, 'MENDADO')");
            return forms::vbYes;
        });
        abre();
        ASSERT_EQ(r.textos.size(), 3);
        EXPECT_EQ(r.textos[0], oferta);
        EXPECT_TRUE(r.textos[1].contains("\n\nChave fkProdEstGrupo não criada: produtos 5 apontam para ProdutoGrupo "
                                         "inexistente\n\n"))
            << r.textos[1].toStdString();
        EXPECT_EQ(r.textos[2], "FIM.");
        EXPECT_EQ(chave(), 1);
        EXPECT_TRUE(linhas().contains("Chaves dos produtos criadas"));
        encerra();
    }
    // Nothing is offered once the key exists.
    Respostas r([](const QString &) { return forms::vbOK; });
    abre();
    EXPECT_EQ(r.textos, QStringList({"FIM."}));
}

namespace {

// The busy terminals' procedure as an earlier updater made it: its cash row
// carries no service and is dated at the start of the day it is given.
const QString kCaixaDosTerminaisAnterior = QStringLiteral(
    "create or alter procedure PdvPrcCaixa (idBaixa INTEGER, DataAtual Date, DataAbertura Date, DataHora Date, "
    "ValorCobrado NUMERIC(15,2), ValorRecebido NUMERIC(15,2), ValorTroco NUMERIC(15,2), UsuCodigo Varchar(20), Caixa "
    "Integer) returns (Retorno Integer) as begin Insert Into caixa (idBaixa, DataOperacao, DataFechamento, "
    "HorasOperacao, DataPrevisao, TipoMovimento, Status, PorcDesconto, ValorDesconto, ValorArrend, ValorCobrado, "
    "ValorRecebido, ValorGarcom, ValorTroco, UsuCodigo, Caixa) Values (:idBaixa, :DataAtual, :DataAbertura, "
    ":DataHora, :DataHora, 'E', 'A', 0, 0, 0, :ValorCobrado, :ValorRecebido, 0, :ValorTroco, :UsuCodigo, :Caixa); "
    "suspend; End");

// Register 1's open period opened this morning at 08:30.
const QString kPeriodoAberto = QStringLiteral(
    "Update Or Insert Into Geral (id, Caixa, DataAtual, DataAbertura) Values (Coalesce((Select Min(id) From Geral "
    "Where Caixa = 1), (Select Coalesce(Max(id), 0) + 1 From Geral)), 1, Current_Date, "
    "DateAdd(510 Minute To Cast(Current_Date As Timestamp))) Matching (id)");

// An earlier updater's shop of orders orders on a private server of its own.
class LojaNoServidor {
public:
    explicit LojaNoServidor(int pedidos) : servidor(pasta.filePath("run"))
    {
        const QString arquivo = database::testing::copyTemplate(pasta);
        data::Connection cn;
        cn.Open(database::connectionTextFor(arquivo));
        database::testing::makeEarlierUpdaterDatabase(cn);
        cn.Execute(kCaixaDosTerminaisAnterior);
        database::testing::writeEarlierOrders(cn, pedidos, 1000);
        cn.Execute(kPeriodoAberto);
    }
    bool inicia(QString &saida)
    {
        if (!servidor.start(saida))
            return false;
        local = servidor.location(pasta.path());
        return true;
    }
    QTemporaryDir pasta;
    database::testing::PrivateServer servidor;
    QString local;
};

// A busy terminal in a process of its own: each payment it is given is
// written through PdvPrcCaixa as it stands, and waited for.
class Terminal {
public:
    explicit Terminal(const QString &local)
    {
        processo.start(database::testing::orderWorkerPath(), {local + "/VENDAS.FDB", "pay"});
        processo.waitForStarted();
        linha();
    }
    ~Terminal()
    {
        processo.closeWriteChannel();
        processo.waitForFinished(60000);
    }
    // The settlement's key, or empty when it failed.
    QString paga(int pedido, const char *valor, const char *servico)
    {
        processo.write(QString("%1 %2 %3\n").arg(pedido).arg(valor, servico).toLatin1());
        const QString l = linha();
        EXPECT_TRUE(l.startsWith("paid ")) << l.toStdString();
        return l.startsWith("paid ") ? l.mid(5) : QString();
    }

private:
    // The worker's next line, waited for as it is written.
    QString linha()
    {
        while (!processo.canReadLine())
            if (!processo.waitForReadyRead(60000))
                return QStringLiteral("(no line)");
        return QString::fromLatin1(processo.readLine()).trimmed();
    }
    QProcess processo;
};

} // namespace

// A shop of 3,000 earlier orders updated while a busy terminal pays through
// the earlier procedure: before the update, while step 1188 rewrites the
// payments (whose progress the window shows meanwhile), and while 1190
// replaces the procedure; and then through the procedure as it stands.
// Afterwards every cash row carries its settlement's service, and every one
// of the terminal's is dated at its register's opening instant, in the open
// period.
TEST_F(Atualizacao, AShopUpdatedWhileABusyTerminalPaysKeepsEveryCashRowsServiceAndPeriod)
{
    LojaNoServidor loja(3000);
    QString saida;
    ASSERT_TRUE(loja.inicia(saida)) << saida.toStdString();
    Terminal terminal(loja.local);
    QStringList pagas{terminal.paga(1000, "20", "3")};
    int partes = 0;
    QString progresso;
    bool barraVisivel = false;
    int barra = -1;
    bool durante1190 = false;
    // The window is drawn while each line table is rewritten.
    int reescritas = 0, atendidas = 0;
    ConexaoGlobal.setStatementFaultHook([&](const QString &sql) {
        if (sql.contains("SET EstoqueItemDetalhes")) {
            ++reescritas;
            atendidas += janelaAtendeDurante();
        }
        if (sql.contains("UPDATE BaixaReceber SET ValorGarcom") && ++partes == 2) {
            pagas << terminal.paga(1001, "20", "2");
            progresso = janela().lblProgresso->Caption();
            barraVisivel = janela().lblProgresso->isVisibleTo(&janela()) && janela().trmStatus->isVisibleTo(&janela());
            barra = janela().trmStatus->Value();
        }
        if (!durante1190 && sql.trimmed().startsWith("alter procedure PdvPrcCaixa")) {
            durante1190 = true;
            pagas << terminal.paga(1002, "30", "4") << terminal.paga(1003, "25", "0");
        }
    });
    escreveIni({}, loja.local);
    atualiza();
    ConexaoGlobal.setStatementFaultHook(nullptr);
    EXPECT_EQ(partes, 2);
    EXPECT_TRUE(durante1190);
    EXPECT_EQ(reescritas, 2);
    EXPECT_EQ(atendidas, 2);
    EXPECT_TRUE(
        QRegularExpression("^Versão 1188: \\d\\.\\d{3} de \\d{1,3}\\.\\d{3} linhas$").match(progresso).hasMatch())
        << progresso.toStdString();
    EXPECT_TRUE(barraVisivel);
    EXPECT_GT(barra, 0);
    EXPECT_LT(barra, 100);
    pagas << terminal.paga(1004, "40", "5");

    data::Connection vigia;
    vigia.Open(database::connectionTextFor(loja.local + "/VENDAS.FDB"));
    const auto texto = [&vigia](const QString &sql) { return data::Recordset(vigia, sql).value(0).text(); };
    EXPECT_EQ(texto("Select Count(*) From Caixa C Join BaixaReceber B On B.idBaixa = C.idBaixa Where C.TipoMovimento "
                    "= 'E' And Coalesce(B.ValorGarcom, 0) Is Distinct From C.ValorGarcom"),
              "0");
    EXPECT_EQ(texto("Select Count(*) From BaixaReceber B Where Not Exists (Select 1 From Caixa C Where C.idBaixa = "
                    "B.idBaixa And C.TipoMovimento = 'E')"),
              "0");
    // The terminal's rows: each with its service, in the open period.
    EXPECT_EQ(texto("Select List(C.ValorGarcom, ' ') From (Select * From Caixa Where idBaixa In (" + pagas.join(",") +
                    ") Order By idBaixa) C Join Geral G On G.Caixa = C.Caixa And G.DataAbertura = C.DataFechamento"),
              "3.00 2.00 4.00 0.00 5.00");
}

// The server lost while step 1188 rewrites the payments or a line table: one box names the
// step and the lost connection, and nothing else is reported (not the
// earlier ranges' steps); the step left nothing, and the update done again
// once the server is back applies it whole.
TEST_F(Atualizacao, AServerLostDuringAStepIsToldOnceNamingThatStep)
{
    // Lost in a part of the payments' rewrite, sent from the window's
    // thread, and in a line table's rewrite, sent beside the window.
    for (const char *onde : {"UPDATE BaixaReceber SET ValorGarcom", "SET EstoqueItemDetalhes"}) {
        SCOPED_TRACE(onde);
        LojaNoServidor loja(20);
        QString saida;
        ASSERT_TRUE(loja.inicia(saida)) << saida.toStdString();
        escreveIni({}, loja.local);
        bool morto = false;
        ConexaoGlobal.setStatementFaultHook([&](const QString &sql) {
            if (!morto && sql.contains(QLatin1String(onde))) {
                morto = true;
                ConexaoGlobal.ReconnectTimeout = 1;
                loja.servidor.kill();
            }
        });
        {
            Instalador instalador;
            // Beside the box, nothing says the step is still running.
            instalador.aoMostrar = [&] { EXPECT_EQ(progressoVisivel(), QStringList()); };
            abre();
            ASSERT_TRUE(morto);
            ASSERT_EQ(instalador.textos.size(), 1) << instalador.textos.join("\n").toStdString();
            EXPECT_TRUE(instalador.textos[0].startsWith("Erro ao atualizar a Versão : 1188 - A conexão com o banco "
                                                        "de dados caiu e não foi restabelecida"))
                << instalador.textos[0].toStdString();
            EXPECT_EQ(linhas(), instalador.textos);
            encerra();
        }
        ConexaoGlobal.setStatementFaultHook(nullptr);
        ConexaoGlobal.ReconnectTimeout = 30;
        ASSERT_TRUE(loja.servidor.start(saida)) << saida.toStdString();
        data::Connection vigia;
        vigia.Open(database::connectionTextFor(loja.local + "/VENDAS.FDB"));
        EXPECT_EQ(data::Recordset(vigia, "Select Count(*) From TREVANDIL Where Numero In (1168, 1188)").value(0).text(),
                  "0");
        EXPECT_TRUE(atualiza().contains(database::StepCatalogue::instance().find(1188)->actions.back().text));
        EXPECT_EQ(data::Recordset(vigia, "Select Count(*) From TREVANDIL Where Numero In (1168, 1188, 1190, 1191)")
                      .value(0)
                      .text(),
                  "4");
    }
}

// A shop's own procedure that uses the busy terminals' procedure: the step
// that would alter it (1190, or 1191 where 1190 ran before) stops at once,
// saying why in one box, and changes nothing, not even the indexes 1191 makes
// before its transaction; once the shop's procedure is gone, the next update
// applies it.
TEST_F(Atualizacao, AStepThatAltersTheBusyTerminalsProcedureStopsInWordsWhereAShopsProcedureUsesIt)
{
    usaBancoEntregue();
    escreveIni();
    executa(kCaixaDosTerminaisAnterior);
    executa("create procedure PrcFechaPdv (idBaixa Integer) returns (Retorno Integer) as begin Select Retorno From "
            "PdvPrcCaixa (:idBaixa, Current_Date, Current_Date, Current_Date, 0, 0, 0, 'PDV', 1) Into :Retorno; "
            "suspend; end");
    const auto fonte = [this] {
        data::Connection cn;
        cn.Open(database::connectionTextFor(banco.filePath("VENDAS.FDB")));
        return data::Recordset(cn, "Select RDB$PROCEDURE_SOURCE From RDB$PROCEDURES Where RDB$PROCEDURE_NAME = "
                                   "'PDVPRCCAIXA'")
            .value(0)
            .text();
    };
    const QString anterior = fonte();
    // A shop whose 1188 ran before it made these indexes.
    const QString indices = "Select Count(*) From RDB$INDICES Where RDB$INDEX_NAME In ('IDXCAIXABAIXA', "
                            "'IDXBAIXARECEBERCOMANDA')";
    for (const char *indice : {"idxCaixaBaixa", "idxBaixaReceberComanda"})
        if (valor(QStringLiteral("Select Count(*) From RDB$INDICES Where RDB$INDEX_NAME = '%1'")
                      .arg(QString::fromLatin1(indice).toUpper())) == 1)
            executa(QStringLiteral("Drop Index %1").arg(indice));
    ASSERT_EQ(valor(indices), 0);
    for (const int passo : {1190, 1191}) {
        esquecePassos({passo, 1191});
        const QString palavras =
            QStringLiteral("A versão %1 não foi aplicada e nada foi alterado: ela altera o procedimento PdvPrcCaixa "
                           "dos PDVs, e a loja o usa em procedimento PRCFECHAPDV, que pode deixar de funcionar. Peça "
                           "ao Suporte para ajustar esse objeto e execute a atualização novamente.")
                .arg(passo);
        Instalador instalador;
        abre();
        EXPECT_EQ(instalador.textos, QStringList{palavras}) << passo;
        EXPECT_EQ(linhas(), QStringList{palavras}) << passo;
        EXPECT_EQ(fonte(), anterior) << passo;
        EXPECT_EQ(valor("Select Count(*) From TREVANDIL Where Numero = " + QString::number(passo)), 0) << passo;
        EXPECT_EQ(valor(indices), 0) << passo;
        encerra();
        if (passo == 1190)
            executa("Insert Into TREVANDIL (Numero) Values (1190)");
    }
    executa("Drop Procedure PrcFechaPdv");
    // Each part of the step is told in the window as it starts: the indexes,
    // the procedure and each rewrite of the cash rows; at the end, nothing.
    QStringList vistos;
    QStringList atendeu;
    QStringList trabalhando;
    ConexaoGlobal.setStatementFaultHook([&](const QString &sql) {
        // The window is drawn while the indexes are made and the cash rows
        // rewritten, and shows meanwhile that the step is working.
        if (sql.startsWith("CREATE INDEX") || sql.startsWith("Update Caixa") || sql.startsWith("EXECUTE BLOCK"))
            if (janelaAtendeDurante()) {
                atendeu << sql.left(30);
                trabalhando << janelaTrabalhaDurante(janela()) + " | " + sql.left(30);
            }
        FrmAtualiza &f = janela();
        if (f.lblProgresso->Visible() && f.lblProgresso->Caption().startsWith("Versão 1191") &&
            (sql.startsWith("CREATE INDEX") || sql.contains("procedure PdvPrcCaixa") ||
             sql.startsWith("Update Caixa") || sql.startsWith("EXECUTE BLOCK")))
            vistos << f.lblProgresso->Caption() + " | " + sql.left(30);
    });
    {
        Instalador instalador;
        instalador.aoMostrar = [&] { EXPECT_EQ(progressoVisivel(), QStringList()); };
        abre();
        EXPECT_EQ(instalador.textos, QStringList({"FIM."}));
        EXPECT_TRUE(linhas().contains(database::StepCatalogue::instance().find(1191)->actions.back().text));
        encerra();
    }
    ConexaoGlobal.setStatementFaultHook(nullptr);
    EXPECT_EQ(vistos, (QStringList{
                          "Versão 1191: 0 de 3 partes | CREATE INDEX idxCaixaBaixa ON ",
                          "Versão 1191: 1 de 3 partes | CREATE INDEX idxBaixaReceberCo",
                          "Versão 1191: 0 de 4 comandos |  alter procedure PdvPrcCaixa (",
                          "Versão 1191: 1 de 4 comandos | Update Caixa C Set ValorGarcom",
                          "Versão 1191: 2 de 4 comandos | Update Caixa C Set DataFechame",
                          "Versão 1191: 3 de 4 comandos | EXECUTE BLOCK AS  DECLARE caix",
                      }))
        << vistos.join('\n').toStdString();
    EXPECT_EQ(atendeu, (QStringList{"CREATE INDEX idxCaixaBaixa ON ", "CREATE INDEX idxBaixaReceberCo",
                                    "Update Caixa C Set ValorGarcom", "Update Caixa C Set DataFechame",
                                    "EXECUTE BLOCK AS  DECLARE caix"}))
        << atendeu.join('\n').toStdString();
    const QString anda = " | barra em andamento | formas andando | ";
    EXPECT_EQ(trabalhando, (QStringList{
                               "Versão 1191: 0 de 3 partes" + anda + "CREATE INDEX idxCaixaBaixa ON ",
                               "Versão 1191: 1 de 3 partes" + anda + "CREATE INDEX idxBaixaReceberCo",
                               "Versão 1191: 1 de 4 comandos" + anda + "Update Caixa C Set ValorGarcom",
                               "Versão 1191: 2 de 4 comandos" + anda + "Update Caixa C Set DataFechame",
                               "Versão 1191: 3 de 4 comandos" + anda + "EXECUTE BLOCK AS  DECLARE caix",
                           }))
        << trabalhando.join('\n').toStdString();
    EXPECT_TRUE(fonte().contains("Geral")) << fonte().toStdString();
    EXPECT_EQ(valor(indices), 2);
}
