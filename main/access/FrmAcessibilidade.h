#pragma once
// The per-profile menu rights editor: lists the main window's menus that
// carry an access id, grouped by main menu, with two marks per menu for one
// profile (Acesso: the menu is shown; Altera: its screens may save and
// delete). EstiloAcesso "E" edits any profile, saves, deletes and prints its
// rights; "C" shows the logged-in user's own. Rights take effect at the next
// login.
#include "platform/forms/Controls.h"

#include <vector>

class FrmAcessibilidade : public forms::Form {
public:
    explicit FrmAcessibilidade(QWidget *parent = nullptr) : Form(parent) { setMDIChild(true); }

    // "E" edit; any other value consult. Set before the window is shown.
    void setEstiloAcesso(const QString &estilo) { m_estiloAcesso = estilo; }
    // Editing and consulting are the rights of two menus.
    QString screenName() override { return QStringLiteral("FrmAcessibilidade:") + m_estiloAcesso; }
    // Toggles the Altera mark of the current row.
    void AlteraAcesso2();

    forms::Ref<forms::ComboBox> CbUsuarios{this, "CbUsuarios"};
    forms::Ref<forms::ComboBox> CbMenu{this, "CbMenu"};
    forms::Ref<forms::SimpleGrid> GbGrid{this, "GbGrid"};
    forms::Ref<forms::CommandButton> BuAtualizaLista{this, "BuAtualizaLista"};
    forms::Ref<forms::CommandButton> BuPnLegenda{this, "BuPnLegenda"};
    forms::Ref<forms::CommandButton> BuSalvar{this, "BuSalvar"};
    forms::Ref<forms::CommandButton> BuExcluir{this, "BuExcluir"};
    forms::Ref<forms::CommandButton> BuImprimir{this, "BuImprimir"};
    forms::Ref<forms::CommandButton> BuFechar{this, "BuFechar"};
    forms::Ref<forms::CommandButton> BuTudoVerde{this, "BuTudoVerde"};
    forms::Ref<forms::CommandButton> BuTudoVermelho{this, "BuTudoVermelho"};
    forms::Ref<forms::CommandButton> BuMudaSelecao{this, "BuMudaSelecao"};
    forms::Ref<forms::CommandButton> BuAlteraTudo{this, "BuAlteraTudo"};
    forms::Ref<forms::Image> ImRotulo{this, "ImRotulo"};
    forms::Ref<forms::Image> ImVerde{this, "ImVerde"};
    forms::Ref<forms::Image> ImVermelho{this, "ImVermelho"};
    forms::Ref<forms::Panel> PnLegenda{this, "PnLegenda"};
    forms::Ref<forms::CommandButton> BuFecharPnLegenda{this, "BuFecharPnLegenda"};
    // The print panel.
    forms::Ref<forms::Panel> PnImpr{this, "PnImpr"};
    forms::Ref<forms::ListBox> LsImpUsu{this, "LsImpUsu"};
    forms::Ref<forms::CheckBox> ChTodosUsu{this, "ChTodosUsu"};
    forms::Ref<forms::CommandButton> BuImp{this, "BuImp"};
    forms::Ref<forms::CommandButton> BuInter{this, "BuInter"};
    forms::Ref<forms::CommandButton> BuExit{this, "BuExit"};

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Loading (FrmAcessibilidade.cpp).
    void ConfiguraGrid();
    void MontaCabecalho();
    void PreencheCbUsuarios();
    void PreencheCbMenu();
    void PreencheGbGrid();
    void PreencheSubMenus();
    void DestacaLinha();
    QString codigoPerfil();
    void CbUsuarios_Click();
    void CbUsuarios_KeyPress(int &KeyAscii);
    void BuAtualizaLista_Click();
    void CbMenu_Click();

    // The marks.
    bool verde(int linha, int coluna);
    bool vermelho(int linha, int coluna);
    void marca(int linha, int coluna, const forms::Image *imagem);
    void MarcaLinhaVermelha();
    void PintaTudo(const QString &cor);
    void LiberaAlteraTudo();
    void AlteraAcesso();
    bool alternaMarca(int linha, int coluna);
    void alternaNaLinhaAtual(int coluna);
    bool perfilEscolhido();
    // A window opened to consult changes nothing: its writing and marking
    // buttons stay disabled, and a click that reaches one is refused in words.
    bool consulta() const { return m_estiloAcesso != "E"; }
    void travaConsulta();
    bool recusaConsulta();
    int linhaDoRamo(int linha, const QString &ramo);
    void GbGrid_MouseDown(int Button, int Shift, double X, double Y);
    void GbGrid_DblClick();
    void BuTudoVerde_Click();
    void BuTudoVermelho_Click();
    void BuAlteraTudo_Click();
    void BuMudaSelecao_Click();
    void BuPnLegenda_Click();
    // A menu's caption without its access-key marks.
    static QString RetiraEComercial(const QString &texto);
    // The listed rows: from row 1 up to the first one without an access id.
    int ultimaLinha();
    void ocupado(bool sim);

    // Saving and deleting (FrmAcessibilidade_Grava.cpp).
    void BuSalvar_Click();
    void BuExcluir_Click();

    // The printout (FrmAcessibilidade_Imprime.cpp).
    void BuImprimir_Click();
    void ChTodosUsu_Click();
    void BuImp_Click();
    void BuExit_Click();
    void ImprimeCabecalhoPerfil(const QString &perfil);

    QString m_estiloAcesso;
    bool m_carregando = false;
    // The CodPerfil of each profile in CbUsuarios (index 1 on; the entry's ItemData points here).
    std::vector<QString> m_codPerfil;
    // The CodPerfil of each entry of LsImpUsu (index 1 on: entry i has i + 1).
    std::vector<QString> m_codPerfilImp;
    double m_pagina = 0;
    // Asked by Interromper; the printout ends its document at the next check.
    bool m_interromper = false;
};
