#include "common/Globals.h"

#include "common/CaixaValor.h"
#include "common/LmDAO.h"
#include "common/LmDate.h"
#include "common/LmError.h"

#include "platform/data/Connection.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Convert.h"

namespace {

// A lost connection is waited for behind the programs' notice, and what
// became of the operation is told in a box.
class GlobalsReconnectNotice : public platform::data::ReconnectNotice {
public:
    void show(const QString &text) override { platform::forms::showNotice(text); }
    bool wait(int ms) override { return platform::forms::waitOnNotice(ms); }
    // A lost operation is reported lost even when the connection comes back:
    // keys typed while it was tried again go with it (the report says so).
    void close() override { platform::forms::closeNotice(platform::forms::NoticeEnd::Failed); }
    void report(const QString &text) override
    {
        // The operation the loss cut, when the command named it.
        const QString operacao =
            gOperacaoEmCurso.isEmpty() ? QString() : "\r\nA operação era " + gOperacaoEmCurso + ".";
        platform::forms::MsgBox(text + operacao + platform::forms::droppedKeysNote(),
                                platform::forms::vbExclamation + platform::forms::vbOKOnly);
    }
};

} // namespace

// Lives until the process ends: Qt's own connection registry goes away
// before static objects are destroyed, so this one is never destroyed;
// ending the program closes it (as every open connection).
platform::data::Connection &globalConnection()
{
    static platform::data::Connection *connection = [] {
        auto *c = new platform::data::Connection;
        static GlobalsReconnectNotice notice;
        platform::data::setReconnectNotice(&notice);
        // An error no handler caught: a change the handler left half written
        // in the open transaction is undone before it is told, and it is told
        // by the error reporter, naming the screen (the program goes on).
        platform::forms::addUnhandledErrorUndo([c] {
            if (!c->inTransaction())
                return false;
            c->RollbackTrans();
            return true;
        });
        if (!platform::forms::hasUnhandledErrorReporter())
            platform::forms::setUnhandledErrorReporter([](const std::exception &e, platform::forms::Form *form) {
                LmError::MostraErro(e, QString(), form ? form->Caption() : QString());
            });
        // Every form the programs load: its text boxes take their columns'
        // lengths, are as wide as the values of their kind, its date
        // boxes are typed over whole, and its boxes of amount columns are
        // amount boxes.
        platform::forms::setTagObserver([](platform::forms::Form &form, platform::forms::Control *controle) {
            CaixaValor::LigaPelaTag(form, controle);
            LmDAO::LimitaCampos(&form, controle);
            LmDAO::DimensionaCampos(&form, controle);
            LmDate::PreparaCaixasData(&form, controle);
        });
        return c;
    }();
    return *connection;
}

platform::data::Connection &gConexao = globalConnection();
QString gTipoBanco = "FIRE";
QString gFormatoData = "mm/dd/yyyy";
QString gFormatoDataHora = "mm/dd/yyyy hh:mm:ss";
QString gPrefixoTabelaUsu;
qint16 gCaixa = 0;
QString gUsuario;
QString gNomeUsuario;
QString gPerfil;
bool gLoginEfetuado = false;
QString gCodProduto;
qint16 gParMinDigLogin = 0;
qint16 gParMinDigSenha = 0;
QDateTime gDataMovimento;
QDateTime gDataAtual = platform::vb::zeroDate();
qint16 gNumeroPagina = 0;
QString gEstacao;
QString gOperacaoEmCurso;

QString gImprimeNada = "N";
QString gSemImpressora = "N";
QString gImprBematech28 = "N";
QString gImprWindows = "N";
qint16 gTempoImprLinha = 0;
qint16 gMargemEsqImpr = 0;
QString gPulaLinhaImpressa = "N";
QString gModoAbrirGaveta;
QString gTabelaCodigo1;
QString gTabelaCodigo2;
QString gTabelaCodigo3;
QString gModeloCortaPapel;
QString gCortaCodigo1;
QString gCortaCodigo2;
QString gCortaCodigo3;
QString gProdutoLinha;
QString gUsaImpressoraFiscal = "N";
QString gModeloImpressora;
QString gPortaImpressora = "LPT1";
qint16 gLinhasAposImprim = 8;
qint16 gViasImpressao = 1;
QString gModeloImpBema;
QString gHabilitaPorta;
QString gPortaSerialBaud;
QString gPortaSerialParidade;
QString gPortaSerialDataBits;
QString gPortaSerialStopBits;
QString gImpressoraCopa;
QString gImpressoraRecibo;

QString gNomeEstabelecimento;
QString gEndereco;
QString gCidade;
QString gBairro;
QString gFone;
QString gCelular;
QString gCGC;
QString gMens1;
QString gMens2;
QString gPrecoPromocional = "N";
QString gImprimeViaCozinha;
QString gPedidoDiario;
