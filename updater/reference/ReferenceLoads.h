#pragma once
// The updater window's two reference loads: "Atualiza CEST" (CEST codes of
// the NCM table) and "Municipio IBGE" (the IBGE municipality register). Each
// button runs statement procedures that send a fixed list, one statement at a
// time, each committed by itself, and move the window's progress bar in
// stages.
#include <QString>

namespace platform::data {
class Connection;
}

namespace reference {

// What the loads use of the updater's window.
class LoadWindow {
public:
    virtual ~LoadWindow() = default;
    virtual platform::data::Connection &ConexaoGlobal() = 0;
    virtual void setInformacaoVersaoCaption(const QString &caption) = 0; // lblInformacaoVersao
    virtual void setNVersaoCaption(const QString &caption) = 0;          // lblNVersao
    virtual void showAguardeDemora() = 0;                                // lblAguardeDemora
    virtual void clearChanges() = 0;                                     // lst1.Clear
    virtual void addChange(const QString &line) = 0;                     // lst1.AddItem
    virtual void setStatusValue(float percent) = 0;                      // trmStatus.Value
    // The window's stage counts of the two loads: 0 until their load first
    // runs, then 7. Each load reads and writes only its own.
    virtual qint16 &StatusNrFinalCest() = 0;
    virtual qint16 &StatusNrFinalMunicipioIBGE() = 0;
};

class ReferenceLoads {
public:
    explicit ReferenceLoads(LoadWindow &window) : m_window(window) {}
    virtual ~ReferenceLoads() = default;
    ReferenceLoads(const ReferenceLoads &) = delete;
    ReferenceLoads &operator=(const ReferenceLoads &) = delete;

    // The buttons' Click handlers.
    void cmdCest_Click();
    void cmdMunicipioIBGE_Click();

    // Statement procedures; Status is the caller's stage counter, raised by
    // each stage advance. A failing statement ends them with its error.
    virtual void AtualizaCEST1(qint16 &Status);
    virtual void AtualizaCEST2(qint16 &Status);
    virtual void AtualizaMunicipioIBGE1(qint16 &Status);
    virtual void AtualizaMunicipioIBGE2(qint16 &Status);
    virtual void AtualizaMunicipioIBGE3(qint16 &Status);
    virtual void AtualizaMunicipioIBGE4(qint16 &Status);
    virtual void AtualizaMunicipioIBGE5(qint16 &Status);
    virtual void AtualizaMunicipioIBGE6(qint16 &Status);
    virtual void AtualizaMunicipioIBGE7(qint16 &Status);

private:
    void prepareWindow(qint16 &stageCount);

    LoadWindow &m_window;
};

} // namespace reference
