// Writing qel.ini from the window: a few checks and corrections, then the
// whole file in its fixed order, each line from the Tag of its control.
#include "config/frmConfiguraINI.h"

#include "common/CaractereBanco.h"
#include "common/QelIni.h"
#include "config/MDL.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QSaveFile>

using namespace platform;
using QelIni::apara;

namespace {

// The lines of the file, in the order they are added, each with the field
// whose text it carries (none for a line the program words itself).
class Linhas {
public:
    void add(const QString &linha, const forms::Control *campo = nullptr)
    {
        m_linhas << linha;
        m_campos.push_back(campo);
    }
    // A flag line: the control's line, when it is on.
    void seMarcado(const forms::Control *c, bool marcado)
    {
        if (marcado)
            add(apara(c->Tag()));
    }
    // A keyed line: the key and the text, when there is a text.
    void seTexto(const forms::Control *c, const QString &texto)
    {
        if (!texto.isEmpty())
            add(c->Tag() + texto, c);
    }
    // The same, the whole line without blanks at its ends.
    void seTextoAparado(const forms::Control *c, const QString &texto)
    {
        if (!texto.isEmpty())
            add(apara(c->Tag() + texto), c);
    }
    // Why the file cannot be written as the fields are, naming the first
    // field whose text a line of qel.ini cannot hold; empty when it can.
    QString recusa() const
    {
        for (qsizetype i = 0; i < m_linhas.size(); ++i)
            if (const QString motivo =
                    frmConfiguraINI::RecusaValor(m_campos.at(i), m_linhas.at(i), QStringLiteral("qel.ini"));
                !motivo.isEmpty())
                return motivo;
        return QString();
    }
    QByteArray bytes() const
    {
        QByteArray out;
        for (const QString &linha : m_linhas)
            out += vb::toCp1252(linha) + "\r\n";
        return out;
    }

private:
    QStringList m_linhas;
    std::vector<const forms::Control *> m_campos;
};

// The focus move of a refused check; it has no lasting effect, and a box
// that cannot take the focus just keeps without it.
void focaSePuder(forms::Control *c)
{
    try {
        c->SetFocus();
    } catch (const vb::Error &) {
    }
}

// The line of each ticked row of an option list, from the narrow list.
void linhasMarcadas(Linhas &arquivo, forms::ListBox *descricoes, forms::ListBox *linhas, int primeira = 0)
{
    for (int i = primeira; i < descricoes->ListCount(); ++i)
        if (descricoes->Selected(i))
            arquivo.add(apara(linhas->List(i)));
}

// The line of each chosen option of an array, in index order.
void opcoesEscolhidas(Linhas &arquivo, const forms::ControlArray<forms::OptionButton> &opcoes, int de, int ate)
{
    for (int i = de; i <= ate; ++i)
        if (forms::OptionButton *o = opcoes[i]; o && o->Value() && !o->Tag().isEmpty())
            arquivo.add(apara(o->Tag()));
}

// The first chosen option of a group.
forms::OptionButton *opcaoEscolhida(const forms::ControlArray<forms::OptionButton> &opcoes)
{
    for (int i = opcoes.LBound(); i <= opcoes.UBound(); ++i)
        if (forms::OptionButton *o = opcoes[i]; o && o->Value())
            return o;
    return nullptr;
}

} // namespace

namespace {

// What a line of a file cannot hold: a line break (its rest would be a line
// of its own, a setting nobody chose), a control character, or a character
// Windows-1252 has not (it would be written as "?").
QString recusaLinha(const QString &linha, const QString &arquivo)
{
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (c == '\r' || c == '\n')
            return "o texto tem uma quebra de linha, e cada valor do " + arquivo +
                   " ocupa uma linha só. Digite-o numa linha para gravar o " + arquivo + ".";
        const bool controle = c.category() == QChar::Other_Control && c != '\t';
        if (controle || platform::vb::outsideCp1252(QString(c)) == 0)
            return "o texto tem o caractere " + CaractereBanco::nome(linha, i) + ", que o " + arquivo +
                   " não guarda. Retire-o ou troque-o por outro para gravar o " + arquivo + ".";
    }
    return QString();
}

// The field as the window names it: its legend, else its line's key.
QString nomeDoCampo(const forms::Control *campo, const QString &linha)
{
    if (campo && campo->widget()) {
        const QString legenda = campo->widget()->property(frmConfiguraINI::kLegenda).toString();
        if (!legenda.isEmpty())
            return legenda;
    }
    QString chave = campo ? apara(campo->Tag()) : QelIni::mostraLinha(linha);
    if (chave.endsWith(':'))
        chave = apara(chave.chopped(1));
    return QStringLiteral("O campo da linha \"") + chave + "\"";
}

} // namespace

QString frmConfiguraINI::RecusaValor(const forms::Control *campo, const QString &valor, const QString &arquivo)
{
    const QString motivo = recusaLinha(valor, arquivo);
    if (motivo.isEmpty())
        return QString();
    // A legend that ends in its colon ("Código Ativação:") keeps just that one.
    const QString nome = nomeDoCampo(campo, valor);
    return nome + (nome.endsWith(':') ? " " : ": ") + motivo;
}

bool frmConfiguraINI::GeraArquivoIni(const QString &mode)
{
    const bool quieto = mode == "1";

    // ---- checks and corrections ----
    if (txtLeitorBarra[0]->Text().isEmpty() && (optModeloLeitor[1]->Value() || optModeloLeitor[2]->Value()) &&
        !quieto) {
        forms::MsgBox(QStringLiteral("Porta para o leitor de código não pode ficar em branco "), forms::vbInformation);
        return false;
    }
    if (!vb::IsNumeric(txtTempoAguarde->Text()))
        txtTempoAguarde->setText(QStringLiteral("2"));
    if (vb::CDbl(txtTempoAguarde->Text()) < 2)
        txtTempoAguarde->setText(QStringLiteral("2"));
    // The SAT is never opened by the shop's start-up program any more.
    chkServicoHP[19]->setValue(0);
    if (txtPesoPosicao->Text().isEmpty() && (optLeitorBalancaCalcula->Value() || optLeitorBalancaTodos->Value())) {
        txtPesoPosicao->setText(QStringLiteral("002,320"));
        if (!quieto) {
            forms::MsgBox(QStringLiteral("Conferir a Posição do Peso na Balança - Peso Grama Impresso na Balança"),
                          forms::vbInformation);
            return false;
        }
    }
    if (gHosted != "S" && apara(txtbanco->Text()).isEmpty()) {
        forms::MsgBox(QStringLiteral("Caminho do Banco de Dados Inválido"), forms::vbInformation);
        focaSePuder(txtbanco);
        return false;
    }
    if (const QString problema = QelIni::problemaDoLocal(apara(txtbanco->Text()));
        gHosted != "S" && !problema.isEmpty()) {
        forms::MsgBox(problema, forms::vbExclamation);
        focaSePuder(txtbanco);
        return false;
    }
    // The numbers the sales program reads as whole numbers: one it cannot
    // read, or one that makes no sense for what it counts, would stop its start.
    struct Numero {
        forms::TextBox *caixa;
        QString rotulo;
        const QelIni::Faixa *faixa;
    };
    std::vector<Numero> numeros = {
        {txtViaImpressao, QStringLiteral("Vias de Impressão"), &QelIni::kViasImpressao},
        {txtTempoImpressaoLinha, QStringLiteral("Tempo entre Linhas"), &QelIni::kTempoImprLinha},
        {txtMargemEsqImpr, QStringLiteral("Margem Esquerda"), &QelIni::kMargemEsqImpr},
        {txtLinhasAposImprimir, QStringLiteral("Linhas Após Imprimir"), &QelIni::kLinhasAposImprim},
    };
    if (optModeloLeitor[1]->Value() || optModeloLeitor[2]->Value())
        numeros.push_back({txtLeitorBarra[0], QStringLiteral("Porta do Leitor"), nullptr});
    for (const Numero &n : numeros) {
        const QString texto = apara(n.caixa->Text());
        if (texto.isEmpty())
            continue;
        QString problema;
        qint16 numero = 0;
        if (!QelIni::numeroInteiro(texto, numero))
            problema = "\"" + QelIni::mostraLinha(texto) +
                       QStringLiteral("\" não é um número inteiro de -32768 a 32767. Digite um número desse tamanho "
                                      "para gravar o qel.ini.");
        else if (n.faixa)
            if (const QString fora = QelIni::foraDaFaixa(numero, *n.faixa); !fora.isEmpty())
                // Named with the line the file would have.
                problema = fora + " (linha \"" + QelIni::mostraLinha(n.caixa->Tag() + texto) +
                           "\"). Digite um número dessa faixa para gravar o qel.ini.";
        if (problema.isEmpty())
            continue;
        forms::MsgBox(n.rotulo + ": " + problema, forms::vbInformation);
        focaSePuder(n.caixa);
        return false;
    }
    // The custom label's example: "2", the code and the price with its comma.
    if (optCodBalanca[3]->Value() && lbletq->Caption().size() != 14) {
        forms::MsgBox(QStringLiteral("Etiqueta personalizada Digitar o exemplo impresso na Balança Invalido "),
                      forms::vbInformation);
        forms::MsgBox(QStringLiteral("Etiqueta deve ter 13 digitos"), forms::vbInformation);
        return false;
    }
    if (Lst5->Selected(5)) {
        Lst5->setSelected(3, true);
        if (!quieto)
            forms::MsgBox(QStringLiteral("Monitor de Resolução 800 x 600, a barra de rolagem é desativada"),
                          forms::vbInformation);
    }
    if (!QelIni::existe())
        forms::MsgBox(QStringLiteral("Arquivo não encontrado"));
    const bool retaguarda = lst2->Selected(0);
    if (!retaguarda && apara(txtCaixa->Text()).isEmpty()) {
        forms::MsgBox(QStringLiteral("Caixa Obrigatório"));
        focaSePuder(txtCaixa);
        return false;
    }
    // Only a register the sales program starts with: the line as it will be written, read as it reads it.
    if (!retaguarda && !QelIni::caixaDaLinha(txtCaixa->Tag() + apara(txtCaixa->Text()))) {
        forms::MsgBox(QStringLiteral("Número do Caixa (PDV): \"") + QelIni::mostraLinha(txtCaixa->Text()) +
                          QStringLiteral("\" não é um caixa que o BORVANTE aceite. Digite o número do caixa, de 0 a "
                                         "32767, para gravar o qel.ini."),
                      forms::vbExclamation);
        focaSePuder(txtCaixa);
        return false;
    }
    if (retaguarda && !txtCaixa->Text().isEmpty()) {
        forms::MsgBox(
            QStringLiteral("Selecionar apenas uma opção, No caixa Retaguarda so faz venda ou Checkout Caixas"));
        return false;
    }

    // ---- the lines, in the file's order ----
    Linhas arq;
    arq.add(apara(txtbanco->Text()), txtbanco);
    if (retaguarda)
        arq.add(apara(lst->List(0)));
    else
        arq.add(txtCaixa->Tag() + apara(txtCaixa->Text()), txtCaixa);
    linhasMarcadas(arq, lst2, lst, 1);

    arq.seTexto(txtCaminhoNetSend, txtCaminhoNetSend->Text());
    arq.seTexto(txtRepresentante, txtRepresentante->Text());
    for (int i = 0; i <= 4; ++i)
        arq.seTexto(txtGertec[i], txtGertec[i]->Text());
    arq.seTexto(txtViaImpressao, txtViaImpressao->Text());
    if (txtTempoImpressaoLinha->Text() != "0")
        arq.seTexto(txtTempoImpressaoLinha, txtTempoImpressaoLinha->Text());
    arq.seTexto(txtCAMINHOIMPRESSORA, txtCAMINHOIMPRESSORA->Text());
    arq.seTexto(txtPCCaminho[1], txtPCCaminho[1]->Text());
    arq.seTexto(txtPastaRobo, txtPastaRobo->Text());
    arq.seTexto(txtTempoAguarde, txtTempoAguarde->Text());
    arq.seTexto(txtparLinhaEntrePro, txtparLinhaEntrePro->Text());
    arq.seTexto(txtMargemEsqImpr, txtMargemEsqImpr->Text());
    for (int i = 0; i <= 2; ++i)
        arq.seTexto(txtCaminhoBackup[i], txtCaminhoBackup[i]->Text());

    linhasMarcadas(arq, lst3, lst4);
    linhasMarcadas(arq, Lst5, Lst6);
    opcoesEscolhidas(arq, optModImpressora, 0, 15);

    // The scale, when there is one.
    if (cboModeloBalanca->ListIndex() > 0) {
        arq.add(apara(cboModeloBalanca->Tag() + cboModeloBalanca->Text()), cboModeloBalanca);
        for (const auto *grupo : {&optPortaBalanca, &optBalancaBaud, &optParidade, &BalancaBDad})
            if (forms::OptionButton *o = opcaoEscolhida(*grupo))
                arq.add(apara(o->Tag()));
        const std::pair<forms::TextBox *, const char *> posicoes[] = {{txtBalaEnviaPesoToledo, "4,2"},
                                                                      {txtPosPesoInicio, "1"},
                                                                      {txtCaractOutput, "n"},
                                                                      {txtBalaEnviaPesoPosicao, "1,3"}};
        for (const auto &[caixa, padrao] : posicoes) {
            const QString valor = apara(caixa->Text());
            arq.add(apara(caixa->Tag() + (valor.isEmpty() ? QString::fromUtf8(padrao) : valor)), caixa);
        }
    }

    // The barcode reader.
    if (optModeloLeitor[1]->Value() || optModeloLeitor[2]->Value()) {
        arq.add(apara(txtLeitorBarra[0]->Tag() + apara(txtLeitorBarra[0]->Text())), txtLeitorBarra[0]);
        arq.add(apara(opcaoEscolhida(optModeloLeitor)->Tag()));
        if (optModeloLeitor[2]->Value())
            for (int i = 0; i <= 3; ++i)
                arq.add(txtLeitoOutro[i]->Tag() + txtLeitoOutro[i]->Text(), txtLeitoOutro[i]);
    }
    // The receipt printer's serial port.
    if (cboPortaImpt->Text().startsWith("COM") || optModImpressora[10]->Value())
        for (int i = 10; i <= 13; ++i)
            arq.add(txtLeitoOutro[i]->Tag() + txtLeitoOutro[i]->Text(), txtLeitoOutro[i]);

    opcoesEscolhidas(arq, optAbrirGaveta, 1, 15);

    // The scale label.
    opcoesEscolhidas(arq, optCodBalanca, 1, 3);
    const bool calcula = optLeitorBalancaCalcula->Value();
    if (calcula || optLeitorBalancaTodos->Value())
        arq.seTextoAparado(txtPesoPosicao, txtPesoPosicao->Text());
    arq.add(apara(calcula                          ? optLeitorBalancaCalcula->Tag()
                  : optLeitorBalancaTodos->Value() ? optLeitorBalancaTodos->Tag()
                                                   : optLeitorBalancaDireto->Tag()));
    if (calcula && txtPCCaminho[2]->Text() != "0")
        arq.seTextoAparado(txtPCCaminho[2], txtPCCaminho[2]->Text());

    arq.seTextoAparado(cboPortaImpt, cboPortaImpt->Text());
    arq.seTextoAparado(cboModImpBema, cboModImpBema->Text());
    arq.seTextoAparado(txtLinhasAposImprimir, txtLinhasAposImprimir->Text());
    for (int i = 0; i <= 4; ++i)
        arq.seTextoAparado(txtConfiguraLinhaImpr[i], txtConfiguraLinhaImpr[i]->Text());
    arq.seTextoAparado(txtGav1, txtGav1->Text());
    arq.seTextoAparado(txtGav2, txtGav2->Text());
    for (int i = 0; i <= 3; ++i)
        arq.seTextoAparado(txtGav3[i], txtGav3[i]->Text());
    opcoesEscolhidas(arq, optCortaPapel, 1, 12);
    arq.seTextoAparado(txtCorta1, txtCorta1->Text());
    arq.seTextoAparado(txtCorta2, txtCorta2->Text());
    arq.seTextoAparado(txtCorta3, txtCorta3->Text());
    if (optCodBalanca[3]->Value()) {
        arq.add(txtEtqBalaCodigo->Tag() + txtEtqBalaCodigo->Text(), txtEtqBalaCodigo);
        arq.add(txtEtqBalaValor->Tag() + txtEtqBalaValor->Text(), txtEtqBalaValor);
    }

    // Checkout and terminal flags.
    for (int i : {2, 3, 4, 5, 6}) {
        arq.seMarcado(chkA4[i], chkA4[i]->Value() == 1);
    }
    for (int i : {7, 13, 14, 15})
        arq.seMarcado(chkA4[i], chkA4[i]->Value() == 1);
    for (forms::TextBox *caixa : {txtIPTef.get(), txtParIPLOJA.get()})
        if (!caixa->Text().isEmpty())
            arq.add(apara(caixa->Tag()) + caixa->Text(), caixa);
    for (int i : {8, 9, 11, 12})
        arq.seMarcado(chkA4[i], chkA4[i]->Value() == 1);

    // Screen pictures: always, even without a path.
    for (forms::Label *rotulo : {lblLogoEntrada.get(), lblLogoPrincipal.get(), lblLogoCaixa.get(), lblLogoRAZAzi.get(),
                                 lblCracha[0], lblCracha[1]})
        arq.add(rotulo->Tag() + rotulo->Caption(), rotulo);

    for (int i : {17, 25, 4, 23, 21, 22, 18, 19, 20, 16})
        arq.seMarcado(chkServicoHP[i], chkServicoHP[i]->Value() == 1);
    for (int i : {6, 7, 5, 0})
        arq.seMarcado(chkServicoHP[i], chkServicoHP[i]->Value() == 1);
    arq.seMarcado(chkHabPortaImp, chkHabPortaImp->Value() == 1);
    for (int i : {1, 2, 8, 9, 24, 10, 11, 12, 13, 14, 15})
        arq.seMarcado(chkServicoHP[i], chkServicoHP[i]->Value() == 1);
    // The receipt formats keep their trailing blanks.
    for (int i : {16, 18})
        if (optModImpressora[i]->Value())
            arq.add(optModImpressora[i]->Tag());
    arq.seTexto(txtEmp1[1], txtEmp1[1]->Text());

    // The customer logo: the line the window keeps for it.
    if (!lblLogoCli->Caption().isEmpty() && !lblLogoCli->Tag().isEmpty())
        arq.add(lblLogoCli->Tag(), lblLogoCli);
    for (int i : {0, 1})
        arq.seMarcado(Check[i], Check[i]->Value() == 1);
    for (int i = 0; i <= 5; ++i)
        arq.seTexto(Text15[i], Text15[i]->Text());

    arq.seTexto(lblFonte[0], lblFonte[0]->Caption());
    arq.seTexto(lblEstilo[0], lblEstilo[0]->Caption());
    arq.seTexto(lblEstilo[1], lblEstilo[1]->Caption());
    arq.seTexto(lblTamanho[0], lblTamanho[0]->Caption());
    arq.seTexto(lblTamanho2, lblTamanho2->Text());
    if (cboTempoEspera[2]->ListIndex() > 0)
        arq.add(cboTempoEspera[2]->Tag() + cboTempoEspera[2]->Text(), cboTempoEspera[2]);

    // A text a line of the file cannot hold is refused before anything is
    // written, whatever the mode: the file keeps the lines it had. The SAT's
    // or the NFC-e's settings file written after it is checked here too, so
    // that none of the files is written half.
    QString recusa = arq.recusa();
    if (recusa.isEmpty() && chkServicoHP[16]->Value() == 1)
        recusa = RecusaConfigSat();
    else if (recusa.isEmpty() && chkServicoHP[17]->Value() == 1)
        recusa = RecusaConfigNfce();
    if (!recusa.isEmpty()) {
        forms::MsgBox(recusa, forms::vbExclamation);
        return false;
    }

    // The file is replaced whole; a failed write leaves the previous one.
    QSaveFile arquivo(QelIni::caminho());
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(arq.bytes()) < 0 || !arquivo.commit()) {
        forms::MsgBox(QStringLiteral("Não foi possível gravar o arquivo qel.ini: ") + arquivo.errorString(),
                      forms::vbExclamation);
        return false;
    }
    if (chkA4[6]->Value() == 1)
        AbrePortaTef();

    if (chkServicoHP[16]->Value() == 1)
        GravaConfigSat();
    else if (chkServicoHP[17]->Value() == 1)
        GravaConfigNfce();
    if (!quieto)
        forms::MsgBox(QStringLiteral("Arquivo de configuração qel.ini gerado com sucesso"), forms::vbInformation);
    return true;
}
