// A qel.ini written from the window and read back gives the same window, and
// the same file again, for configurations that together write every line the
// window carries.
#include "Ambiente.h"
#include "Configuracoes.h"

#include "common/QelIni.h"

#include <QImage>
#include <functional>
#include <set>

using namespace platform;

namespace {

using Ajuste = std::function<void(frmConfiguraINI &)>;

struct Caso {
    QString nome;
    Ajuste ajusta;
    // What the second write gives instead of the first file (when the window
    // read back differs on purpose), and the controls that may differ.
    std::function<void(QStringList &)> segundaGravacao = {};
    std::set<QString> podemDiferir = {};
};

std::vector<Caso> casos(const QString &logo)
{
    std::vector<Caso> c;
    c.push_back({"terminal", baseTerminal});
    c.push_back({"retaguarda", [logo](frmConfiguraINI &f) { retaguarda(f, logo); }});
    c.push_back({"checkout completo", checkoutCompleto});
    // Every printer model, and the receipt on a roll.
    for (int i = 0; i <= 13; ++i)
        c.push_back({QString("impressora %1").arg(i), [i](frmConfiguraINI &f) {
                         baseTerminal(f);
                         f.optModImpressora[i]->setValue(true);
                         f.cboPortaImpt->setListIndex(6); // COM2: the printer's serial lines
                     }});
    c.push_back({"bobina e homologação", [](frmConfiguraINI &f) {
                     baseTerminal(f);
                     f.optModImpressora[18]->setValue(true);
                     f.optModImpressora[14]->setValue(true);
                     f.optCortaPapel[7]->setValue(true);
                 }});
    // Every drawer mode but the Mecafe one, which shares its line (see the
    // older-files test), and every paper cut.
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 15})
        c.push_back({QString("gaveta %1").arg(i), [i](frmConfiguraINI &f) {
                         baseTerminal(f);
                         f.optAbrirGaveta[i]->setValue(true);
                         f.txtGav1->setText("27");
                     }});
    for (int i = 1; i <= 6; ++i)
        c.push_back({QString("corte %1").arg(i), [i](frmConfiguraINI &f) {
                         baseTerminal(f);
                         f.optCortaPapel[i]->setValue(true);
                     }});
    // Every scale model, port and code.
    for (int i = 1; i <= 8; ++i)
        c.push_back({QString("balança %1").arg(i), [i](frmConfiguraINI &f) {
                         baseTerminal(f);
                         f.cboModeloBalanca->setListIndex(i);
                         f.optPortaBalanca[i - 1]->setValue(true);
                         f.optBalancaBaud[i % 3]->setValue(true);
                         f.optParidade[i % 4]->setValue(true);
                         f.BalancaBDad[i % 2]->setValue(true);
                         f.txtBalaEnviaPesoToledo->setText("4,2");
                         f.txtPosPesoInicio->setText("1");
                         f.txtBalaEnviaPesoPosicao->setText("1,3");
                     }});
    c.push_back({"leitor Sweda e etiqueta 5", [](frmConfiguraINI &f) {
                     baseTerminal(f);
                     f.optModeloLeitor[1]->setValue(true);
                     f.txtLeitorBarra[0]->setText("1");
                     f.optCodBalanca[1]->setValue(true);
                     f.optLeitorBalancaTodos->setValue(true);
                     f.txtPesoPosicao->setText("01,250");
                 }});
    // The SAT switches the printer to the installed one and empties the
    // Bematech models, which the window read back fills again.
    c.push_back({"sat",
                 [](frmConfiguraINI &f) {
                     baseTerminal(f);
                     f.chkServicoHP[19]->setValue(1); // never written
                     criaArquivoSat();
                     marcaComBanco(f, 16);
                 },
                 [](QStringList &l) {
                     l.insert(l.indexOf(QRegularExpression("^PortaImpressora :.*")) + 1, "ModImpBema      :MP-20 CI");
                 },
                 {"cboModImpBema"}});
    // The hosted database: the window read back shows no location.
    c.push_back({"icloud",
                 [](frmConfiguraINI &f) {
                     baseTerminal(f);
                     f.chkServicoHP[25]->setValue(1);
                 },
                 [](QStringList &l) { l[0] = ""; },
                 {"txtbanco"}});
    return c;
}

QStringList linhasDe(const QByteArray &bytes)
{
    QStringList l = vb::fromCp1252(bytes).split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

} // namespace

class IdaEVolta : public Ambiente {};

TEST_F(IdaEVolta, TheWindowReadBackIsTheWindowWritten)
{
    boxes.acknowledgeOkBoxes();
    const QString logo = em("logo.png");
    QImage(8, 8, QImage::Format_RGB32).save(logo);
    QStringList todasAsLinhas;

    for (const Caso &caso : casos(logo)) {
        SCOPED_TRACE(caso.nome.toStdString());
        gravaLinhas({"SERVIDOR:C:\\QEL\\DADOS", "Caixa:1"});
        gHosted.clear();

        auto a = abre();
        caso.ajusta(*a);
        a->GeraArquivoIni("");
        const QByteArray primeira = bytes();
        ASSERT_TRUE(primeira.endsWith("\r\n"));
        const auto antes = estado(*a);
        a->Unload();

        auto b = abre();
        auto depois = estado(*b);
        for (const auto &[nome, valor] : antes) {
            if (!caso.podemDiferir.count(nome)) {
                EXPECT_EQ(depois[nome], valor) << nome.toStdString();
            }
        }
        b->GeraArquivoIni("");
        QStringList esperadas = linhasDe(primeira);
        if (caso.segundaGravacao)
            caso.segundaGravacao(esperadas);
        EXPECT_EQ(linhasDe(bytes()), esperadas);
        EXPECT_EQ(bytes(), vb::toCp1252(esperadas.join("\r\n") + "\r\n"));
        b->Unload();
        todasAsLinhas << linhasDe(primeira);
    }

    // Every line the window carries was written by some configuration; the
    // SAT start-up box is unticked by every write.
    auto janela = abre();
    auto escrita = [&](const QString &linha) {
        const QString chave = QelIni::apara(linha);
        for (const QString &l : todasAsLinhas)
            if (l.startsWith(chave))
                return true;
        return false;
    };
    for (forms::Control *c : janela->Controls()) {
        if (c->Tag().isEmpty() || c->Name() == "lblLogoCli" || c == janela->chkServicoHP[19])
            continue;
        EXPECT_TRUE(escrita(c->Tag())) << c->Name().toStdString() << "(" << c->Index() << ") "
                                       << c->Tag().toStdString();
    }
    for (forms::ListBox *lista : {janela->lst.get(), janela->Lst6.get(), janela->lst4.get()})
        for (int i = 0; i < lista->ListCount(); ++i)
            EXPECT_TRUE(escrita(lista->List(i))) << lista->List(i).toStdString();
    EXPECT_TRUE(escrita(frmConfiguraINI::ChaveLogoRecibo));
}
