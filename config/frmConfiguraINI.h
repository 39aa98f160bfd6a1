#pragma once
// The configuration window of OSTRELVIN: seventeen tabs over the settings of
// this computer. LeArquivoIni fills it from qel.ini, GeraArquivoIni writes
// qel.ini from it. Every control that stands for a line of the file carries
// that line in its Tag (a text box: the line's key).
//
// The code is split by concern: the controls and tabs
// (frmConfiguraINI_Controles.cpp), the frame and the option handlers
// (frmConfiguraINI.cpp), writing (frmConfiguraINI_Grava.cpp), reading
// (frmConfiguraINI_Le.cpp), the pictures and small tools
// (frmConfiguraINI_Ferramentas.cpp, the choosers in FrmFotos.h), the device
// tests (frmConfiguraINI_Dispositivos.cpp), and the SAT and NFC-e settings
// (frmConfiguraINI_Sat.cpp, frmConfiguraINI_Nfce.cpp).
#include "platform/devices/Components.h"
#include "platform/devices/MSComm.h"
#include "platform/devices/WebBrowser.h"
#include "platform/forms/Controls.h"

class FrmEscolheFoto;

class frmConfiguraINI : public forms::Form {
public:
    explicit frmConfiguraINI(QWidget *parent = nullptr);

    // The property that holds a field's legend, as the window shows it beside the field.
    static constexpr const char *kLegenda = "legenda";

    // ---- public members ----
    // Picture paths handed back by the picture choosers.
    QString FotoRAZAZI;
    QString FotoCaixa;
    QString FotoEntrada;
    QString FotoEntradaPrincipal;
    void CentralizaFormulario(forms::Form *form);
    // The open dialog as every picture chooser shows it.
    static void preparaDialogoFoto(forms::CommonDialog &dialogo);
    // A path as the system writes it, found on this computer.
    static bool ArquivoExiste(const QString &caminho);
    qint16 InString(const QString &inicio, const QString &texto1, const QString &texto2);
    // A new SAT session number, 100000 to 999998.
    double NumeroSessao();
    // Writes the key into the settings file named by arqini; returns "".
    QString write_ini(const QString &secao, const QString &chave, const QString &valor);
    // Why the value cannot be a line of the file named ("qel.ini", the SAT's
    // or the NFC-e's settings file): a line break (its rest would be a
    // setting of its own), a control character, a character Windows-1252 has
    // not; said naming the field. Empty when it can. The one check of every
    // line of every file the window writes.
    static QString RecusaValor(const forms::Control *campo, const QString &valor, const QString &arquivo);
    // The same for the values the SAT and the NFC-e settings files take from
    // the window, for whichever of the two is switched on.
    QString RecusaConfigSat();
    QString RecusaConfigNfce();
    // The SAT and the NFC-e settings files rewritten from the window (after
    // qel.ini, by its writer).
    void GravaConfigSat();
    void GravaConfigNfce();

    // ---- what the window keeps ----
    // The scale's port and its baud, data-bits and parity codes as last read
    // from qel.ini (0 until a file with those lines was read).
    int PortaBalanca = 0;
    int BalancaBaud = 0;
    int BalancaBDad2 = 0;
    int BalancaPari = 0;
    // Result of the last call into the scale library, and its weight buffer.
    int Retorno = 0;
    QString PesoLido = QStringLiteral("     ");
    // Set by the load once the SAT settings, then the NFC-e settings, are read.
    bool SatPronto = false;
    bool NfcePronto = false;
    // The SAT or NFC-e settings file last used.
    QString arqini;
    // The key of the customer logo's line; the window keeps the whole line
    // (key and path) in the Tag of lblLogoCli.
    inline static const QString ChaveLogoRecibo = QStringLiteral("LogoRecibo      :");

    // ---- the file ----
    // mode "1": quiet (the scale test); anything else: normal.
    // Writes qel.ini from the window; false when a check refused it and nothing was written.
    bool GeraArquivoIni(const QString &mode);
    // mode is not used (the load passes "", the scale test "1").
    void LeArquivoIni(const QString &mode);
    void PreencheListas();
    void PreencheListaPulaLinha();
    void PreencheTempoEspera();

    // ---- controls, by tab ----
    forms::Ref<forms::TabControl> SSTab1{this, "SSTab1"};
    // 0 Geral
    forms::Ref<forms::TextBox> txtbanco{this, "txtbanco"};
    forms::Ref<forms::TextBox> txtCaixa{this, "txtCaixa"};
    forms::Ref<forms::TextBox> txtRepresentante{this, "txtRepresentante"};
    forms::ControlArray<forms::TextBox> txtCaminhoBackup{this, "txtCaminhoBackup"}; // 0, 1 here; 2 SAT; 3, 4 Nfce
    forms::Ref<forms::ListBox> lst2{this, "lst2"};
    forms::Ref<forms::ListBox> lst{this, "lst"};
    forms::ControlArray<forms::CheckBox> chkServicoHP{this, "chkServicoHP"}; // 0 to 25, over several tabs
    // 1 Impressora
    forms::ControlArray<forms::OptionButton> optModImpressora{this, "optModImpressora"}; // 0-13 model, 14-15 Nfce, 16-18 receipt
    forms::Ref<forms::Frame> fraModImpressora{this, "fraModImpressora"};
    forms::Ref<forms::ComboBox> cboPortaImpt{this, "cboPortaImpt"};
    forms::Ref<forms::Frame> fraModImpBema{this, "fraModImpBema"};
    forms::Ref<forms::ComboBox> cboModImpBema{this, "cboModImpBema"};
    forms::Ref<forms::CheckBox> chkHabPortaImp{this, "chkHabPortaImp"};
    forms::ControlArray<forms::TextBox> txtLeitoOutro{this, "txtLeitoOutro"}; // 0-3 reader, 10-13 printer
    forms::Ref<forms::TextBox> txtMargemEsqImpr{this, "txtMargemEsqImpr"};
    forms::Ref<forms::TextBox> txtLinhasAposImprimir{this, "txtLinhasAposImprimir"};
    forms::Ref<forms::TextBox> txtTempoImpressaoLinha{this, "txtTempoImpressaoLinha"};
    forms::Ref<forms::TextBox> txtViaImpressao{this, "txtViaImpressao"};
    forms::Ref<forms::TextBox> txtparLinhaEntrePro{this, "txtparLinhaEntrePro"};
    forms::Ref<forms::ListBox> lst3{this, "lst3"};
    forms::Ref<forms::ListBox> lst4{this, "lst4"};
    forms::Ref<forms::TextBox> txtCaminhoNetSend{this, "txtCaminhoNetSend"};
    forms::Ref<forms::CommandButton> cmdNet{this, "cmdNet"};
    // 2 Balança Envia Peso
    forms::Ref<forms::ComboBox> cboModeloBalanca{this, "cboModeloBalanca"};
    forms::ControlArray<forms::OptionButton> optPortaBalanca{this, "optPortaBalanca"};
    forms::ControlArray<forms::OptionButton> optBalancaBaud{this, "optBalancaBaud"};
    forms::ControlArray<forms::OptionButton> optParidade{this, "optParidade"};
    forms::ControlArray<forms::OptionButton> BalancaBDad{this, "BalancaBDad"};
    forms::Ref<forms::TextBox> txtBalaEnviaPesoToledo{this, "txtBalaEnviaPesoToledo"};
    forms::Ref<forms::TextBox> txtBalaEnviaPesoPosicao{this, "txtBalaEnviaPesoPosicao"};
    forms::Ref<forms::TextBox> txtPosPesoInicio{this, "txtPosPesoInicio"};
    forms::Ref<forms::CommandButton> cmdPosInicial{this, "cmdPosInicial"};
    forms::Ref<forms::TextBox> txtCaractOutput{this, "txtCaractOutput"};
    forms::ControlArray<forms::CommandButton> btnAbrir{this, "btnAbrir"};
    forms::Ref<forms::CommandButton> btnFechar{this, "btnFechar"};
    forms::Ref<forms::CommandButton> btnPeso{this, "btnPeso"};
    forms::Ref<forms::Label> lbPeso{this, "lbPeso"};
    forms::ControlArray<forms::Label> Label4{this, "Label4"};
    // 3 Leitor de código de Barra
    forms::ControlArray<forms::OptionButton> optModeloLeitor{this, "optModeloLeitor"};
    forms::ControlArray<forms::TextBox> txtLeitorBarra{this, "txtLeitorBarra"};
    forms::Ref<forms::CommandButton> cmdAbrePorta{this, "cmdAbrePorta"};
    forms::Ref<forms::CommandButton> cmdFechaPorta{this, "cmdFechaPorta"};
    forms::Ref<forms::TextBox> txtLeitor{this, "txtLeitor"};
    // The one serial port of the window: the reader's port test and the
    // direct scale reading.
    platform::devices::MSComm MSComm1;
    // 4 Tela Vendas/Retaguarda/SatRede
    forms::Ref<forms::CheckBox> chkSATRede{this, "chkSATRede"};
    forms::Ref<forms::CommandButton> cmdsat5{this, "cmdsat5"};
    forms::Ref<forms::TextBox> txtPastaRobo{this, "txtPastaRobo"};
    forms::Ref<forms::TextBox> txtCAMINHOIMPRESSORA{this, "txtCAMINHOIMPRESSORA"};
    forms::Ref<forms::CommandButton> btnAbrirPastaRede{this, "btnAbrirPastaRede"};
    forms::ControlArray<forms::CheckBox> chkA4{this, "chkA4"};       // 2 to 15, over several tabs
    forms::ControlArray<forms::TextBox> txtPCCaminho{this, "txtPCCaminho"}; // 1 here, 2 on the label tab
    // 5 Frente de Caixa - Checkout
    forms::Ref<forms::ListBox> Lst5{this, "Lst5"};
    forms::Ref<forms::ListBox> Lst6{this, "Lst6"};
    forms::ControlArray<forms::TextBox> txtGav3{this, "txtGav3"}; // 0, 1 drawer codes; 2, 3 TEF
    forms::Ref<forms::TextBox> txtIPTef{this, "txtIPTef"};
    forms::Ref<forms::TextBox> txtParIPLOJA{this, "txtParIPLOJA"};
    forms::Ref<forms::CommandButton> cmdFotoentrada{this, "cmdFotoentrada"};
    forms::Ref<forms::Label> lblLogoPrincipal{this, "lblLogoPrincipal"};
    forms::Ref<forms::CommandButton> cmdTelaVendas{this, "cmdTelaVendas"};
    forms::Ref<forms::Label> lblLogoEntrada{this, "lblLogoEntrada"};
    forms::Ref<forms::CommandButton> cmdFotoCaixa{this, "cmdFotoCaixa"};
    forms::Ref<forms::Label> lblLogoCaixa{this, "lblLogoCaixa"};
    forms::Ref<forms::CommandButton> cmdFotoRAZAZI{this, "cmdFotoRAZAZI"};
    forms::Ref<forms::Label> lblLogoRAZAzi{this, "lblLogoRAZAzi"};
    forms::ControlArray<forms::Label> lblCracha{this, "lblCracha"};
    forms::ControlArray<forms::CommandButton> cmdProcesso{this, "cmdProcesso"};
    forms::Ref<forms::CommonDialog> CMDialog{this, "CMDialog"};
    // 6 Gaveta Automática
    forms::ControlArray<forms::OptionButton> optAbrirGaveta{this, "optAbrirGaveta"}; // 14 sits with the paper-cut models
    forms::Ref<forms::TextBox> txtGav1{this, "txtGav1"};
    forms::Ref<forms::TextBox> txtGav2{this, "txtGav2"};
    forms::ControlArray<forms::OptionButton> optOpcao{this, "optOpcao"};
    // 7 Etiqueta de Cód.Barra Balança
    forms::ControlArray<forms::OptionButton> optCodBalanca{this, "optCodBalanca"};
    forms::Ref<forms::TextBox> txtEtqBalaCodigo{this, "txtEtqBalaCodigo"};
    forms::Ref<forms::TextBox> txtEtqBalaValor{this, "txtEtqBalaValor"};
    forms::Ref<forms::Label> lbletq{this, "lbletq"};
    forms::Ref<forms::OptionButton> optLeitorBalancaDireto{this, "optLeitorBalancaDireto"};
    forms::Ref<forms::OptionButton> optLeitorBalancaCalcula{this, "optLeitorBalancaCalcula"};
    forms::Ref<forms::OptionButton> optLeitorBalancaTodos{this, "optLeitorBalancaTodos"};
    forms::Ref<forms::TextBox> txtPesoPosicao{this, "txtPesoPosicao"};
    // 8 Corta Papel Impressora
    forms::ControlArray<forms::OptionButton> optCortaPapel{this, "optCortaPapel"}; // 0-6 cut, 7-8 SAT layout, 9-12 Nfce manual
    forms::Ref<forms::TextBox> txtCorta1{this, "txtCorta1"};
    forms::Ref<forms::TextBox> txtCorta2{this, "txtCorta2"};
    forms::Ref<forms::TextBox> txtCorta3{this, "txtCorta3"};
    forms::Ref<forms::TextBox> txtPortaTeste{this, "txtPortaTeste"};
    forms::Ref<forms::CommandButton> cmdTestar{this, "cmdTestar"};
    // 9 Impressão A4 LX300 / Expedição
    forms::ControlArray<forms::TextBox> txtConfiguraLinhaImpr{this, "txtConfiguraLinhaImpr"};
    // 10 Impressora HP - Recibo Simples
    forms::Ref<forms::CommandButton> cmdFonteRecibo{this, "cmdFonteRecibo"};
    forms::ControlArray<forms::Label> lblFonte{this, "lblFonte"};
    forms::ControlArray<forms::Label> lblEstilo{this, "lblEstilo"};
    forms::ControlArray<forms::Label> lblTamanho{this, "lblTamanho"};
    forms::Ref<forms::CommandButton> Command1{this, "Command1"};
    forms::Ref<forms::TextBox> lblTamanho2{this, "lblTamanho2"};
    forms::ControlArray<forms::TextBox> txtEmp1{this, "txtEmp1"};
    forms::Ref<forms::CommonDialog> comd{this, "comd"};
    // 11 Logotipo - Cliente
    forms::Ref<forms::CommandButton> cmdLogoCli{this, "cmdLogoCli"};
    forms::Ref<forms::Image> imgLogo{this, "imgLogo"};
    forms::Ref<forms::Label> lblLogoCli{this, "lblLogoCli"};
    forms::ControlArray<forms::CheckBox> Check{this, "Check"};
    forms::ControlArray<forms::TextBox> Text15{this, "Text15"};
    // 12 Gertec ou Fit / BORVANTE / Touch
    forms::ControlArray<forms::TextBox> txtGertec{this, "txtGertec"}; // 0-2 here, 3-4 on the last tab
    forms::Ref<forms::CommandButton> cmdBuscaImpressora{this, "cmdBuscaImpressora"};
    // 14 SAT
    forms::Ref<forms::TextBox> cnpjContri{this, "cnpjContri"};
    forms::Ref<forms::TextBox> txtCodAtivacao{this, "txtCodAtivacao"};
    forms::Ref<forms::ComboBox> cboSATModeloSAT{this, "cboSATModeloSAT"};
    forms::Ref<forms::CommandButton> cmdIncluirDLLSAT{this, "cmdIncluirDLLSAT"};
    forms::Ref<forms::TextBox> txtTempoAguarde{this, "txtTempoAguarde"};
    forms::Ref<forms::MultiLineTextBox> mmRetorno{this, "mmRetorno"};
    forms::Ref<forms::CommandButton> cmdConsultarSAT{this, "cmdConsultarSAT"};
    forms::Ref<forms::CommandButton> cmdConsultarStatusOp{this, "cmdConsultarStatusOp"};
    forms::ControlArray<forms::CommandButton> cmdImprimir{this, "cmdImprimir"}; // 0-7 over the SAT, Nfce and last tabs
    // 15 Nfce
    forms::Ref<forms::ComboBox> cbbCertificado{this, "cbbCertificado"};
    forms::ControlArray<forms::Label> lblDados{this, "lblDados"};
    forms::ControlArray<forms::ComboBox> cboTempoEspera{this, "cboTempoEspera"}; // 2
    // Below the tabs
    forms::Ref<forms::CommandButton> cmdSair{this, "cmdSair"};
    forms::Ref<forms::CommandButton> cmdGerar{this, "cmdGerar"};
    forms::Ref<forms::Label> lblInformacao{this, "lblInformacao"};
    // Out of sight: the AC-key lookup page.
    platform::devices::WebBrowser WebBrowser1;
    // The SAT component objects of the last set-up; the second is never called.
    std::unique_ptr<platform::devices::SatComponent> ComponenteSat;
    std::unique_ptr<platform::devices::SatCompanion> ComponenteSat2;

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int &Cancel, int UnloadMode) override;
    void Form_KeyDown(int &KeyCode, int Shift) override;

private:
    // Tabs, built by createControls.
    void criaAbaGeral(QWidget *aba);
    void criaAbaImpressora(QWidget *aba);
    void criaAbaBalanca(QWidget *aba);
    void criaAbaLeitor(QWidget *aba);
    void criaAbaTelaVendas(QWidget *aba);
    void criaAbaCheckout(QWidget *aba);
    void criaAbaGaveta(QWidget *aba);
    void criaAbaEtiqueta(QWidget *aba);
    void criaAbaCortaPapel(QWidget *aba);
    void criaAbaImpressaoA4(QWidget *aba);
    void criaAbaReciboSimples(QWidget *aba);
    void criaAbaLogotipo(QWidget *aba);
    void criaAbaGertec(QWidget *aba);
    void criaAbaBobina(QWidget *aba);
    void criaAbaSat(QWidget *aba);
    void criaAbaNfce(QWidget *aba);
    void criaAbaRetaguarda(QWidget *aba);
    void ligaEventos();

    // Handlers of the window's own choices.
    void cmdSair_Click();
    void cmdGerar_Click();
    void optModImpressora_Click(int Index);
    void chkServicoHP_Click(int Index);
    void optAbrirGaveta_Click(int Index);
    void optOpcao_Click(int Index);
    void txtCaminhoBackup_LostFocus(int Index);
    void lst_Click();
    void lst2_Click();
    void lst3_Click();
    void lst4_Click();
    void Command1_Click();
    // The label settings that keep each other consistent.
    void optCodBalanca_Click(int Index);
    void optLeitorBalancaDireto_Click();
    void optLeitorBalancaCalcula_Click();
    void optLeitorBalancaTodos_Click();
    void txtEtqBalaCodigo_Change();
    void txtEtqBalaValor_Change();
    void txtEtqBalaValor_KeyPress(int &KeyAscii);
    void txtPesoPosicao_KeyPress(int &KeyAscii);
    void escolheImpressoraWindows();

    // Firewall rules: the database port at every close, the TEF port at
    // every write while the terminal uses TEF.
    void AbrePortaBanco();
    void AbrePortaTef();

    // Network folder test, printer, badge and receipt-logo choosers, title
    // font, network-printing help (frmConfiguraINI_Ferramentas.cpp).
    void btnAbrirPastaRede_Click();
    void cmdBuscaImpressora_Click();
    void cmdProcesso_Click(int Index);
    void cmdNet_Click();
    void cmdLogoCli_Click();
    void cmdFonteRecibo_Click();
    // The screen pictures: each button opens its chooser on its label's path.
    void cmdFotoentrada_Click();
    void cmdTelaVendas_Click();
    void cmdFotoCaixa_Click();
    void cmdFotoRAZAZI_Click();
    void abreEscolhaFoto(forms::Label &rotulo, FrmEscolheFoto &escolha, const QString &faltando);

    // Device tests: the scale, the reader's port, the paper cut
    // (frmConfiguraINI_Dispositivos.cpp).
    void btnAbrir_Click(int Index);
    void btnFechar_Click();
    void btnPeso_Click();
    void LePesoBalanca();
    void cmdPosInicial_Click();
    void cmdAbrePorta_Click();
    void cmdFechaPorta_Click();
    void cmdTestar_Click();
    // SAT settings and tests, company data, AC-key lookup (frmConfiguraINI_Sat.cpp).
    void cmdImprimir_Click(int Index);
    void cmdConsultarSAT_Click();
    void cmdConsultarStatusOp_Click();
    void consultaSat(bool statusOperacional);
    void cmdIncluirDLLSAT_Click();
    void chkSATRede_Click();
    void cmdsat5_Click();
    void cnpjContri_LostFocus();
    void WebBrowser1_DocumentComplete(const QString &URL);
    void WebBrowser1_NavigateError(const QString &URL, const QString &motivo);
    void CarregaModelosSat();
    void ConfiguraComponenteSat();
    void CriaComponentesSat();
    // A new SAT object and its companion, as every set-up makes them.
    void novosComponentesSat();
    void PreencheAssinaturaHomologacao();
    void Aguarda(qint16 segundos);
    void CarregaDadosNfce();
    void PesquisaChaveAC();
    void abreNoBlocoDeNotas(const QString &arquivo);
    // NFC-e settings (frmConfiguraINI_Nfce.cpp).
    void LeConfigNfce();
    void CarregaCertificados();
    void configuraIbgeEFuso();
};
