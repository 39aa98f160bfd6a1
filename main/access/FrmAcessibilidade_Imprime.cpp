// The rights printout: for each ticked profile, the main window's menus with
// the profile's two rights, drawn on the current printer.
#include "main/access/FrmAcessibilidade.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "main/access/MenuPrincipal.h"
#include "platform/data/Connection.h"
#include "platform/data/Recordset.h"
#include "platform/forms/Printer.h"
#include "platform/os/Services.h"
#include "platform/vb/Format.h"

void FrmAcessibilidade::BuImprimir_Click()
{
    PnImpr->setControlVisible(true);
}

void FrmAcessibilidade::BuExit_Click()
{
    PnImpr->setControlVisible(false);
}

void FrmAcessibilidade::ChTodosUsu_Click()
{
    // Value 1 is the ticked state; unticking clears the whole list, picks made by hand included.
    for (int i = 0; i < LsImpUsu->ListCount(); ++i)
        LsImpUsu->setSelected(i, ChTodosUsu->Value() == 1);
}

void FrmAcessibilidade::BuImp_Click()
{
    if (LsImpUsu->SelCount() == 0) {
        forms::MsgBox(QStringLiteral("É necessário selecionar pelo menos um usuário para realizar a impressão !!!"),
                      forms::vbExclamation);
        return;
    }
    forms::Screen::setMousePointer(forms::vbHourglass);
    forms::PrinterObject &impressora = forms::Printer();
    m_interromper = false;
    try {
        impressora.setScaleMode(forms::vbMillimeters);
        impressora.setOrientation(forms::vbPRORPortrait);
        impressora.setFontName(QStringLiteral("Times New Roman"));
        // The page number restarts with each printout, not each profile: after a first profile of
        // two pages, the next begins on 3.
        m_pagina = 0;
        const std::vector<MenuPrincipal::MenuComId> menus = MenuPrincipal::menusComId();
        // Each profile begins on a page of its own; the break comes before the
        // next one, so the last profile leaves no blank page behind.
        bool imprimiu = false;
        for (int i = 0; i < LsImpUsu->ListCount() && !m_interromper; ++i) {
            if (!LsImpUsu->Selected(i))
                continue;
            // A missing mark reads as "N".
            data::Recordset rs(gConexao,
                               " Select A.AceId, C.UsuPerfil, Coalesce(A.AceSN, 'N') AceSN, Coalesce(A.AceAltera,'N') "
                               "AceAltera" +
                                   QStringLiteral("   from CadAcessMenu A, cadperfilusu C") +
                                   " Where A.CodPerfil = C.CodPerfil" + " and A.CodPerfil = '" +
                                   m_codPerfilImp.at(size_t(i) + 1) + "' ");
            // A profile without rights rows takes no page at all.
            if (rs.EOF_())
                continue;
            if (imprimiu)
                impressora.NewPage();
            imprimiu = true;
            ImprimeCabecalhoPerfil(rs("UsuPerfil").text());
            for (const MenuPrincipal::MenuComId &m : menus) {
                if (m_interromper)
                    break;
                // The query sets no row order, so each menu searches from the first row; on a
                // match the recordset stays there for the marks read below.
                bool temLinha = false;
                for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
                    if (rs("AceId").text() == m.id) {
                        temLinha = true;
                        break;
                    }
                // A failed search ends past the last row; going back to the first makes UsuPerfil
                // readable for the page header below.
                if (!temLinha)
                    rs.MoveFirst();
                // Four text lines must still fit: with a 280 mm page and 3 mm lines, a menu at 268
                // stays here and one at 269 opens the next page.
                if (impressora.ScaleHeight() < impressora.CurrentY() + 4 * impressora.TextHeight(QStringLiteral("A"))) {
                    impressora.NewPage();
                    ImprimeCabecalhoPerfil(rs("UsuPerfil").text());
                }
                const QString caption = RetiraEComercial(m.caption.trimmed());
                // An id ending in 00 is a heading without marks, provided the profile has a row
                // for it; otherwise it prints below like any menu, with N twice.
                if (temLinha && m.id.right(2) == "00") {
                    impressora.setCurrentX(0);
                    impressora.Print(caption);
                    continue;
                }
                impressora.setCurrentX(10);
                // The semicolon keeps the next Print on this line, so the caption and both marks
                // share it; the last Print ends it.
                impressora.Print(caption, forms::PrintEnd::Semicolon);
                impressora.setCurrentX(100);
                impressora.Print(temLinha ? rs("AceSN").text() : QStringLiteral("N"), forms::PrintEnd::Semicolon);
                impressora.setCurrentX(140);
                impressora.Print(temLinha ? rs("AceAltera").text() : QStringLiteral("N"));
            }
        }
        impressora.EndDoc();
    } catch (const std::exception &e) {
        // After an error the document is dropped, not ended.
        impressora.KillDoc();
        LmError::MostraErro(e, QString(), Caption());
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}

// Runs at the top of a fresh page, with the scale in millimetres. It counts the page and leaves
// font size 8 set, in which the menu lines are printed and BuImp_Click measures the room left.
void FrmAcessibilidade::ImprimeCabecalhoPerfil(const QString &perfil)
{
    forms::PrinterObject &impressora = forms::Printer();
    // The width is measured in the current font, so its size is set before each call: on a 200 mm
    // page, a 30 mm text starts at 170.
    const auto aDireita = [&impressora](double y, const QString &texto) {
        impressora.setCurrentY(y);
        impressora.setCurrentX(impressora.ScaleWidth() - impressora.TextWidth(texto));
        impressora.Print(texto);
    };
    m_pagina += 1;
    impressora.setFontSize(6);
    aDireita(1, "Página: " + vb::Format(vb::Variant(m_pagina), "00000000"));
    impressora.setFontSize(16);
    const QString titulo = QStringLiteral("Relatório de Acessibilidade");
    impressora.setCurrentY(4);
    impressora.setCurrentX((impressora.ScaleWidth() - impressora.TextWidth(titulo)) / 2);
    impressora.Print(titulo);
    impressora.setFontSize(6);
    aDireita(7, "Impresso: " + vb::Format(vb::Variant(platform::os::clock().now().date()), "Long Date"));
    impressora.setFontSize(8);
    impressora.Line(0, 10, impressora.ScaleWidth(), 10);
    impressora.Print();
    impressora.setFontSize(10);
    impressora.Print("Perfil: " + perfil.trimmed());
    impressora.Line(0, 19, impressora.ScaleWidth(), 19);
    impressora.Print();
    impressora.setFontSize(10);
    // The headings start 5 mm left of the marks under them, at 95 against 100 and 135 against 140,
    // so a column moves in both methods or not at all.
    impressora.setCurrentX(0);
    impressora.Print(QStringLiteral("Menu(s) de Acesso"), forms::PrintEnd::Semicolon);
    impressora.setCurrentX(95);
    impressora.Print(QStringLiteral("Acessa"), forms::PrintEnd::Semicolon);
    impressora.setCurrentX(135);
    impressora.Print(QStringLiteral("Altera"));
    impressora.Print();
    impressora.setFontSize(8);
}
