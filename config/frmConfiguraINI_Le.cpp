// Reading qel.ini into the window: line 1 and line 2 by position, then every
// further line against the keys the controls carry in their Tags. Every
// rule that matches a line is applied; a later line of the same key wins.
// A control for which the file has no line keeps what it shows.
#include "config/frmConfiguraINI.h"

#include "common/QelIni.h"
#include "config/MDL.h"
#include "platform/os/CommandLine.h"
#include "platform/vb/App.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <array>
#include <map>
#include <tuple>

using namespace platform;
using QelIni::apara;

namespace {

// One line of the file against the controls' keys.
class Linha {
public:
    explicit Linha(const QString &texto) : m_texto(texto) {}
    const QString &texto() const { return m_texto; }
    // P n against the control's key.
    bool P(const forms::Control *c, int n) const { return QelIni::P(m_texto, c->Tag(), n); }
    // T n against the control's key (its first n characters).
    bool T(const forms::Control *c, int n) const { return QelIni::T(m_texto, c->Tag().left(n), n); }
    // E: the line is the control's line.
    bool E(const forms::Control *c) const { return !c->Tag().isEmpty() && apara(m_texto) == apara(c->Tag()); }
    QString valor(int coluna, int maximo) const { return QelIni::valor(m_texto, coluna, maximo); }
    QString aparado(int coluna, int maximo) const { return QelIni::valorAparado(m_texto, coluna, maximo); }
    // The letter in a column.
    bool letra(int coluna, QChar c) const { return m_texto.size() >= coluna && m_texto.at(coluna - 1) == c; }

private:
    QString m_texto;
};

// Chooses each option of the array whose line this is; of two options with
// the same line the later one stays chosen.
void escolhePorLinha(const Linha &l, const forms::ControlArray<forms::OptionButton> &opcoes, int de = -1, int ate = -1)
{
    if (de < 0) {
        de = opcoes.LBound();
        ate = opcoes.UBound();
    }
    for (int i = de; i <= ate; ++i)
        if (forms::OptionButton *o = opcoes[i]; o && l.E(o))
            o->setValue(true);
}

// Ticks the rows of an option list whose line this is.
void marcaPorLinha(const Linha &l, forms::ListBox *descricoes, forms::ListBox *linhas, int primeira = 0)
{
    for (int i = primeira; i < linhas->ListCount(); ++i)
        if (apara(l.texto()) == apara(linhas->List(i)))
            descricoes->setSelected(i, true);
}

// Chooses the combo's entry of that text; false when there is none.
bool escolheItem(forms::ComboBox *combo, const QString &texto)
{
    for (int i = 0; i < combo->ListCount(); ++i)
        if (combo->List(i) == texto) {
            combo->setListIndex(i);
            return true;
        }
    return false;
}

// A file named in qel.ini, on this computer; "" when it is not there.
QString arquivoPresente(const QString &caminho)
{
    const QString local = os::hostPath(caminho);
    return !local.isEmpty() && QFileInfo(local).isFile() ? local : QString();
}

} // namespace

void frmConfiguraINI::LeArquivoIni(const QString &)
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    lblLogoCli->setTag(QString());
    cboPortaImpt->Clear();
    for (int i = 1; i <= 5; ++i)
        cboPortaImpt->AddItem(QStringLiteral("LPT") + QString::number(i));
    for (int i = 1; i <= 13; ++i)
        cboPortaImpt->AddItem(QStringLiteral("COM") + QString::number(i));
    cboPortaImpt->AddItem(QStringLiteral("USB"));
    cboPortaImpt->setListIndex(0);

    const bool existe = QelIni::existe();
    if (!existe)
        forms::MsgBox(QStringLiteral("Arquivo não encontrado"));
    for (forms::Label *rotulo : {lblFonte[0], lblEstilo[0], lblEstilo[1], lblTamanho[0]})
        rotulo->setCaption(QString());
    PreencheListas();
    PreencheListaPulaLinha();
    if (!existe)
        return;
    const QStringList linhas = QelIni::leLinhas();
    if (linhas.isEmpty())
        return;

    txtbanco->setText(linhas.at(0));
    // A file that ends after line 1 leaves the register as it is.
    if (linhas.size() > 1) {
        const QString &caixa = linhas.at(1);
        const std::optional<qint16> numero = QelIni::caixaDaLinha(caixa);
        if (numero && QelIni::valor(caixa, 7, 12).toUpper() != "RETAGUARDA") {
            txtCaixa->setText(QString::number(*numero));
        } else {
            txtCaixa->setText(QString());
            lst2->setSelected(0, true);
        }
    }

    bool leuPasta = false;
    // The line each of the printer's numbers came from (from 1), checked at the end.
    std::map<const forms::TextBox *, int> linhaDoNumero;
    for (int n = 2; n < linhas.size(); ++n) {
        const Linha l(linhas.at(n));

        // ---- text boxes and labels ----
        const std::pair<forms::TextBox *, std::array<int, 3>> porPrefixo[] = {
            {txtCaminhoNetSend, {17, 18, 50}},
            {txtRepresentante, {17, 18, 40}},
            {txtGertec[0], {15, 16, 30}},
            {txtGertec[1], {15, 16, 30}},
            {txtGertec[2], {17, 19, 200}},
            {txtGertec[3], {15, 16, 200}},
            {txtGertec[4], {15, 16, 200}},
            {txtViaImpressao, {14, 19, 50}},
            {txtTempoImpressaoLinha, {17, 19, 20}},
            {txtCAMINHOIMPRESSORA, {17, 19, 50}},
            {txtPCCaminho[1], {17, 19, 50}},
            {txtMargemEsqImpr, {14, 18, 50}},
            {txtCaminhoBackup[0], {13, 15, 150}},
            {txtCaminhoBackup[1], {13, 15, 150}},
            {txtCaminhoBackup[2], {11, 18, 1000}},
            {txtLeitoOutro[0], {17, 18, 50}},
            {txtLeitoOutro[1], {17, 18, 50}},
            {txtLeitoOutro[2], {17, 18, 50}},
            {txtLeitoOutro[3], {17, 18, 50}},
            {txtLeitoOutro[10], {17, 18, 50}},
            {txtLeitoOutro[11], {17, 18, 50}},
            {txtLeitoOutro[12], {17, 18, 50}},
            {txtLeitoOutro[13], {17, 18, 50}},
            {txtPesoPosicao, {17, 18, 50}},
            {txtPCCaminho[2], {17, 18, 50}},
            {txtLinhasAposImprimir, {17, 18, 50}},
            {txtConfiguraLinhaImpr[0], {17, 19, 50}},
            {txtConfiguraLinhaImpr[1], {17, 19, 50}},
            {txtConfiguraLinhaImpr[2], {17, 19, 50}},
            {txtConfiguraLinhaImpr[3], {17, 19, 50}},
            {txtConfiguraLinhaImpr[4], {17, 19, 50}},
            {txtGav1, {17, 18, 50}},
            {txtGav2, {17, 18, 50}},
            {txtGav3[0], {17, 18, 50}},
            {txtGav3[1], {17, 18, 50}},
            {txtGav3[2], {17, 18, 50}},
            {txtGav3[3], {17, 18, 50}},
            {txtCorta1, {17, 18, 50}},
            {txtCorta2, {17, 18, 50}},
            {txtCorta3, {17, 18, 50}},
            {txtEtqBalaCodigo, {17, 18, 50}},
            {txtEtqBalaValor, {17, 18, 50}},
            {txtIPTef, {17, 18, 100}},
            {txtParIPLOJA, {17, 18, 100}},
            {Text15[0], {17, 18, 50}},
            {Text15[1], {17, 18, 50}},
            {Text15[2], {17, 18, 50}},
            {Text15[3], {17, 18, 50}},
            {Text15[4], {17, 18, 50}},
            {Text15[5], {17, 18, 50}},
        };
        for (const auto &[caixa, regra] : porPrefixo)
            if (l.P(caixa, regra[0])) {
                caixa->setText(l.valor(regra[1], regra[2]));
                linhaDoNumero[caixa] = n + 1;
            }
        if (l.P(txtPastaRobo, 14)) {
            txtPastaRobo->setText(l.valor(18, 50));
            leuPasta = true;
        }
        for (forms::TextBox *caixa : {txtBalaEnviaPesoToledo.get(), txtPosPesoInicio.get(), txtCaractOutput.get(),
                                      txtBalaEnviaPesoPosicao.get()})
            if (l.P(caixa, 17))
                caixa->setText(l.aparado(18, 50));
        if (const int dois = l.texto().indexOf(':'); dois >= 0 && l.texto().left(dois + 1) == txtLeitorBarra[0]->Tag())
            txtLeitorBarra[0]->setText(apara(l.texto().mid(dois + 1, 20)));
        const std::pair<forms::TextBox *, std::array<int, 4>> porChave[] = {
            {txtTempoAguarde, {17, 18, 30}},
            {txtparLinhaEntrePro, {17, 19, 30}},
            {txtEmp1[1], {16, 17, 30}},
            {lblTamanho2, {17, 18, 30}},
        };
        for (const auto &[caixa, regra] : porChave)
            if (l.T(caixa, regra[0]))
                caixa->setText(l.aparado(regra[1], regra[2]));

        const std::pair<forms::Label *, QString *> fotos[] = {
            {lblLogoEntrada, &FotoEntrada},
            {lblLogoPrincipal, &FotoEntradaPrincipal},
            {lblLogoCaixa, &FotoCaixa},
            {lblLogoRAZAzi, &FotoRAZAZI},
        };
        for (const auto &[rotulo, foto] : fotos)
            if (l.P(rotulo, 17)) {
                *foto = l.valor(18, 150);
                rotulo->setCaption(*foto);
            }
        for (int i : {0, 1})
            if (l.P(lblCracha[i], 17))
                lblCracha[i]->setCaption(l.valor(18, 150));
        if (l.P(chkServicoHP[25], 17))
            gHosted = l.valor(18, 40);
        const std::pair<forms::Label *, int> fontes[] = {
            {lblFonte[0], 50}, {lblEstilo[0], 30}, {lblEstilo[1], 30}, {lblTamanho[0], 30}};
        for (const auto &[rotulo, maximo] : fontes)
            if (l.T(rotulo, 17))
                rotulo->setCaption(l.aparado(18, maximo));

        // ---- lists and combos ----
        // The general list's rows are ticked from their lines as the other
        // lists' are, so that a rewrite keeps them.
        marcaPorLinha(l, lst2, lst, 1);
        marcaPorLinha(l, lst3, lst4);
        marcaPorLinha(l, Lst5, Lst6);
        escolheItem(cboModeloBalanca, l.aparado(18, 30));
        if (l.T(cboPortaImpt, 15) && !escolheItem(cboPortaImpt, l.aparado(18, 10))) {
            cboPortaImpt->AddItem(l.aparado(18, 100));
            cboPortaImpt->setListIndex(cboPortaImpt->NewIndex());
        }
        // The whole model name: the long ones share their first ten letters.
        escolheItem(cboModImpBema, l.aparado(18, -1));
        if (l.T(cboTempoEspera[2], 17))
            escolheItem(cboTempoEspera[2], QString::number(QelIni::valorNumero(l.texto(), 18, 20)));

        // ---- option buttons ----
        escolhePorLinha(l, optModImpressora, 0, 15);
        escolhePorLinha(l, optModeloLeitor);
        escolhePorLinha(l, optAbrirGaveta);
        escolhePorLinha(l, optCodBalanca);
        escolhePorLinha(l, optPortaBalanca);
        escolhePorLinha(l, optBalancaBaud);
        escolhePorLinha(l, optParidade);
        escolhePorLinha(l, BalancaBDad);
        escolhePorLinha(l, optCortaPapel);
        if (l.P(optLeitorBalancaDireto, 17)) {
            if (l.letra(19, 'C'))
                optLeitorBalancaCalcula->setValue(true);
            else if (l.letra(19, 'T'))
                optLeitorBalancaTodos->setValue(true);
            else
                optLeitorBalancaDireto->setValue(true);
        }
        if (l.P(optModImpressora[16], 17) && l.valor(14, 2) == "A4")
            optModImpressora[16]->setValue(true);
        if (l.P(optModImpressora[18], 17) && l.valor(14, 2) == "BO")
            optModImpressora[18]->setValue(true);

        // ---- check boxes ----
        for (int i : {2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15})
            if (l.E(chkA4[i]))
                chkA4[i]->setValue(1);
        for (int i : {17, 18, 19, 20, 16, 23})
            if (l.P(chkServicoHP[i], 18))
                chkServicoHP[i]->setValue(1);
        for (int i : {4, 21, 22})
            if (l.P(chkServicoHP[i], 23))
                chkServicoHP[i]->setValue(1);
        // Flag lines whose letter stands in a fixed column.
        const std::tuple<forms::CheckBox *, int, int, QChar> letras[] = {
            {chkServicoHP[6], 17, 18, 'S'},  {chkServicoHP[7], 17, 18, 'S'},  {chkServicoHP[5], 17, 18, 'S'},
            {chkServicoHP[0], 17, 18, 'S'},  {chkServicoHP[9], 17, 18, 'S'},  {chkHabPortaImp, 17, 18, 'S'},
            {chkServicoHP[1], 17, 19, 'N'},  {chkServicoHP[2], 9, 11, 'S'},   {chkServicoHP[8], 9, 11, 'S'},
            {chkServicoHP[24], 22, 23, 'S'}, {chkServicoHP[10], 13, 19, 'S'}, {chkServicoHP[11], 13, 19, 'S'},
            {chkServicoHP[12], 13, 19, 'S'}, {chkServicoHP[13], 13, 19, 'S'}, {chkServicoHP[14], 13, 19, 'S'},
            {chkServicoHP[15], 13, 19, 'S'},
        };
        for (const auto &[caixa, n, coluna, letra] : letras)
            if (l.P(caixa, n) && l.letra(coluna, letra))
                caixa->setValue(1);
        for (int i : {0, 1})
            if (l.P(Check[i], 17))
                Check[i]->setValue(l.valor(18, 50) == "S" ? 1 : 0);

        // ---- the scale's numbers ----
        const std::pair<forms::OptionButton *, int *> balanca[] = {
            {optPortaBalanca[0], &PortaBalanca},
            {optBalancaBaud[0], &BalancaBaud},
            {optParidade[0], &BalancaPari},
            {BalancaBDad[0], &BalancaBDad2},
        };
        for (const auto &[opcao, numero] : balanca)
            if (l.T(opcao, 17))
                *numero = QelIni::valorNumero(l.texto(), 18, 20);

        // ---- the customer logo ----
        if (QelIni::P(l.texto(), ChaveLogoRecibo, 17)) {
            lblLogoCli->setTag(l.texto());
            lblLogoCli->setCaption(l.texto());
            QString caminho = l.valor(18, 100);
            QString local = arquivoPresente(caminho);
            if (local.isEmpty()) {
                local = arquivoPresente(vb::App::Path() + QStringLiteral("\\Figura\\LogoEntrada.jpg"));
                caminho = local;
            }
            if (!local.isEmpty()) {
                try {
                    imgLogo->setPicture(forms::LoadPicture(local));
                    lblLogoCli->setCaption(caminho);
                } catch (const vb::Error &) {
                    // Not a picture: the caption keeps the whole line.
                }
            }
        }
    }

    lbletq->setCaption(txtEtqBalaCodigo->Text().isEmpty()
                           ? QStringLiteral("2000174002320")
                           : QStringLiteral("2") + txtEtqBalaCodigo->Text() + txtEtqBalaValor->Text());
    // The SAT's folder box starts with a text that must not become a line.
    if (chkServicoHP[16]->Value() == 1 && !leuPasta)
        txtPastaRobo->setText(QString());

    // A printer's number the sales program would refuse at its start is told
    // now, naming its line; the box shows it as read, to be mended and saved.
    const std::pair<forms::TextBox *, const QelIni::Faixa *> numeros[] = {
        {txtViaImpressao, &QelIni::kViasImpressao},
        {txtTempoImpressaoLinha, &QelIni::kTempoImprLinha},
        {txtMargemEsqImpr, &QelIni::kMargemEsqImpr},
        {txtLinhasAposImprimir, &QelIni::kLinhasAposImprim},
    };
    QStringList problemas;
    for (const auto &[caixa, faixa] : numeros) {
        const auto achada = linhaDoNumero.find(caixa);
        if (achada == linhaDoNumero.end())
            continue;
        const QString texto = apara(caixa->Text());
        QString problema;
        qint16 numero = 0;
        if (QelIni::numeroInteiro(texto, numero))
            problema = QelIni::foraDaFaixa(numero, *faixa);
        else
            problema = texto.isEmpty() ? QStringLiteral("falta o número")
                                       : "\"" + QelIni::mostraLinha(texto) + "\" não é um número inteiro";
        if (!problema.isEmpty())
            problemas << "Arquivo qel.ini, linha " + QString::number(achada->second) + " (\"" +
                             QelIni::mostraLinha(linhas.at(achada->second - 1)) + "\"): " + problema + ".";
    }
    if (!problemas.isEmpty())
        forms::MsgBox(problemas.join(QStringLiteral("\r\n")) +
                          QStringLiteral("\r\nO BORVANTE não inicia assim: corrija o valor e grave."),
                      forms::vbExclamation);
}
