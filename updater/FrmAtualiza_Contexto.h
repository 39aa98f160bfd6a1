#pragma once
// What the schema steps see of the updater's window: its connection, its
// change list, its boxes, its routines and the failure handling of the
// second range.
#include "database/StepRunner.h"
#include "updater/FrmAtualiza.h"

// The failure handling of one call of the second range: report and ask (none
// armed yet), or go on once at the check of a step.
struct FrmAtualiza::Processo2 {
    static constexpr int ReportaEPergunta = -1;
    static constexpr int AposPasso400 = 0;
    int armado = ReportaEPergunta;   // the step to go on at, or AposPasso400
    bool ignorada = false;           // a failure was already passed over
};

class FrmAtualiza::Contexto : public database::StepContext {
public:
    explicit Contexto(FrmAtualiza &janela) : janela(janela) {}

    platform::data::Connection &connection() override;
    void addLine(const QString &text) override;
    int message(const QString &text, int style, const QString &title) override;
    void callRoutine(const QString &name) override;
    void endProgram() override;
    void setPointer(int pointer) override;
    bool versionRecorded(int number) override;
    bool bemaPrinter() override;
    void showClosingDialog() override;
    void goOnAfterFailure(int resumeAt) override;
    void progress(const QString &what, qint64 done, qint64 total) override;
    void runLong(const std::function<void()> &work) override;

private:
    FrmAtualiza &janela;
};
