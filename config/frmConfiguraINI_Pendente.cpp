// The window's device tests and SAT and NFC-e settings. This version of the tool does not carry them yet: a
// button tells the user so, and the routines that the load and the writer
// call leave the settings files alone.
#include "config/frmConfiguraINI.h"

using namespace platform;

namespace {

void aindaNaoDisponivel()
{
    forms::MsgBox(QString::fromUtf8("Este recurso ainda não está disponível nesta versão do OSTRELVIN."),
                  forms::vbInformation);
}

} // namespace

// ---- scale, barcode reader and paper-cut tests ----
void frmConfiguraINI::btnAbrir_Click(int)
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::btnFechar_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::btnPeso_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdPosInicial_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdAbrePorta_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdFechaPorta_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdTestar_Click()
{
    aindaNaoDisponivel();
}



// ---- SAT and NFC-e ----
void frmConfiguraINI::cmdImprimir_Click(int)
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdConsultarSAT_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdConsultarStatusOp_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdIncluirDLLSAT_Click()
{
    aindaNaoDisponivel();
}
void frmConfiguraINI::cmdsat5_Click()
{
    aindaNaoDisponivel();
}

void frmConfiguraINI::chkSATRede_Click()
{
    // The load ticks the box itself; that is no request of the user's.
    if (SatPronto)
        aindaNaoDisponivel();
}

void frmConfiguraINI::cnpjContri_LostFocus()
{
    PreencheAssinaturaHomologacao();
}

void frmConfiguraINI::CarregaModelosSat() {}
void frmConfiguraINI::ConfiguraComponenteSat() {}
void frmConfiguraINI::CriaComponentesSat() {}
void frmConfiguraINI::PreencheAssinaturaHomologacao() {}
void frmConfiguraINI::GravaConfigSat() {}
void frmConfiguraINI::LeConfigNfce() {}
void frmConfiguraINI::CarregaCertificados() {}
void frmConfiguraINI::GravaConfigNfce() {}
