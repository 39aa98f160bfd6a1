#pragma once
// The fixture of the registry tests: the lookup tests' fixture (a copy of the
// delivered database, scripted boxes, lookup windows of the test) and a few
// helpers to reach a registry's controls by name and read rows back.
#include "main/lookup/FormCadastroSimples.h"
#include "main/lookup/tests/CenarioConsulta.h"
#include "platform/os/Services.h"
#include "platform/os/SimulatedServices.h"
#include "platform/vb/Convert.h"

#include <QApplication>

class CenarioCadastro : public CenarioConsulta {
protected:
    void SetUp() override
    {
        CenarioConsulta::SetUp();
        sim = &platform::os::useSimulatedServices();
        sim->current = QDateTime(QDate(2024, 6, 13), QTime(10, 0));
    }

    static forms::Control *controle(forms::Form &f, const QString &nome)
    {
        for (forms::Control *c : f.Controls())
            if (c->Name() == nome && (c->Index() <= 0))
                return c;
        ADD_FAILURE() << "no control " << nome.toStdString();
        return nullptr;
    }
    static forms::TextBox *caixa(forms::Form &f, const QString &nome)
    {
        return dynamic_cast<forms::TextBox *>(controle(f, nome));
    }
    static QString focado()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    static vb::Variant valor(const QString &sql) { return le(sql).value(0); }
    static qint64 conta(const QString &sql) { return le(sql).value(0).toLong(); }
    QString ultimaCaixa() const { return boxes.texts().isEmpty() ? QString() : boxes.texts().last(); }
    // Types into the control that has the focus and leaves it with Tab.
    static void digitaESai(forms::Control *c, const QString &texto)
    {
        c->SetFocus();
        forms::type(texto);
        forms::press(Qt::Key_Tab);
        forms::processPosted();
    }

    // Opens a registry as its lookup's New ("N") or Edit ("E" on that key) would.
    template <class F> static F &abre(const QString &tipo, const QString &chave = QString())
    {
        F &f = forms::Default<F>();
        f.setTipo(tipo);
        if (tipo == "E") {
            f.setKeys(0);
            f.setKey(0, chave);
        }
        mostra(f);
        return f;
    }
    static void mostra(forms::Form &f)
    {
        f.Show();
        // Offscreen, a form shown again after an unload is not made active on its own.
        if (f.isLoaded() && f.isVisible()) {
            if (!f.isActiveWindow())
                QApplication::setActiveWindow(&f);
            forms::activate(&f);
        }
    }

    platform::os::SimulatedServices *sim = nullptr;
};
