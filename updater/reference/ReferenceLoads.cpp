#include "updater/reference/ReferenceLoads.h"

#include "common/LmDAO.h"
#include "common/LmError.h"
#include "platform/data/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/vb/Convert.h"
#include "updater/reference/ReferenceData.h"

#include <vector>

using namespace platform;

namespace reference {

namespace {

const QString kAviso = QStringLiteral("Não feche a janela até que apresente a mensagem de finalização pode ocorrer "
                                      "pequenos travamentos na tela durante o processo aguarde.");

// A stretch of a list, by place in the list from 1, both ends included.
struct Stretch {
    int first;
    int last;
};

// What a statement procedure sends: its stretches of the list, in order, and
// the places of its stage advances (after its n-th statement; 0 is before its
// first).
struct Procedure {
    std::vector<Stretch> stretches;
    std::vector<int> advances;
};

const Procedure kCest1{{{1, 500}}, {46, 186, 493}};
const Procedure kCest2{{{501, 1259}}, {71, 616}};

// The municipality list is numbered by idMunic.
const Procedure kMunicipio1{{{1, 836}}, {775}};
const Procedure kMunicipio2{{{837, 1675}}, {}};
const Procedure kMunicipio3{{{1676, 2508}}, {0, 123}};
const Procedure kMunicipio4{{{2509, 3339}}, {310}};
const Procedure kMunicipio5{{{3340, 4166}}, {321, 692}};
const Procedure kMunicipio6{{{4167, 4495}, {4632, 5135}}, {}};
const Procedure kMunicipio7{{{4515, 4631}, {5136, 5158}, {5306, 5564}, {5159, 5305}, {4496, 4514}}, {546}};

// counter + 1 as a 16-bit addition; the bar moves only while the counter is
// below the stage count, read at this moment.
void stageAdvance(LoadWindow &window, qint16 &Status, const qint16 &stageCount)
{
    Status = vb::CInt(int(Status) + 1);
    if (Status < stageCount)
        window.setStatusValue(float(double(Status) / double(stageCount) * 100.0));
}

// Sends the procedure's rows one at a time through the form's prepared
// statement; each commits by itself (no transaction is begun). A failure
// leaves with the database's error, which names the statement as its text.
template <class Form, class Row>
void run(LoadWindow &window, const std::vector<Row> &rows, const Procedure &procedure, qint16 &Status,
         const qint16 &stageCount)
{
    data::Connection &conexao = window.ConexaoGlobal();
    int sent = 0;
    auto advanceAt = [&](int place) {
        for (int advance : procedure.advances)
            if (advance == place)
                stageAdvance(window, Status, stageCount);
    };
    advanceAt(0);
    for (const Stretch &stretch : procedure.stretches) {
        for (int place = stretch.first; place <= stretch.last; ++place) {
            const Row &row = rows.at(size_t(place - 1));
            try {
                conexao.Execute(Form::bound, Form::values(row));
            } catch (vb::Error &e) {
                e.Source = Form::text(row);
                throw;
            }
            advanceAt(++sent);
        }
    }
}

} // namespace

void ReferenceLoads::prepareWindow(qint16 &stageCount)
{
    m_window.setInformacaoVersaoCaption(QString());
    m_window.setNVersaoCaption(QString());
    stageCount = 7;
    m_window.setStatusValue(0);
    m_window.clearChanges();
    m_window.showAguardeDemora();
    // Only OK: however the box is closed, the load goes on.
    forms::MsgBox(kAviso);
}

void ReferenceLoads::cmdCest_Click()
{
    try {
        qint16 Status = 0;
        prepareWindow(m_window.StatusNrFinalCest());
        Status = 1;
        AtualizaCEST1(Status);
        Status = 5;
        AtualizaCEST2(Status);
        m_window.addChange(QStringLiteral("Foi Atualizado O CEST de acordo com os NCM's cadastrados nos produtos"));
        m_window.setStatusValue(float(7.0 / double(m_window.StatusNrFinalCest()) * 100.0));
        // The loaded rows planned by: each index's selectivity taken again.
        LmDAO::TentaAtualizarEstatisticasIndices(m_window.ConexaoGlobal());
        forms::MsgBox(QStringLiteral("FIM da Atualização CEST"));
    } catch (const std::exception &e) {
        // The load stops at the failing statement; what ran before it stays.
        LmError::MostraErro(e, QString(), QStringLiteral("FrmAtualiza(cmdCest_Click)"));
    }
}

void ReferenceLoads::cmdMunicipioIBGE_Click()
{
    try {
        qint16 Status = 0;
        prepareWindow(m_window.StatusNrFinalMunicipioIBGE());
        Status = 1;
        AtualizaMunicipioIBGE1(Status);
        Status = 5;
        AtualizaMunicipioIBGE2(Status);
        Status = 6;
        AtualizaMunicipioIBGE3(Status);
        Status = 6;
        AtualizaMunicipioIBGE4(Status);
        Status = 6;
        AtualizaMunicipioIBGE5(Status);
        Status = 6;
        AtualizaMunicipioIBGE6(Status);
        Status = 6;
        AtualizaMunicipioIBGE7(Status);
        m_window.addChange(QStringLiteral("Foi Atualizado O Municipio IBGE acordo com cada ESTADO"));
        m_window.setStatusValue(float(7.0 / double(m_window.StatusNrFinalMunicipioIBGE()) * 100.0));
        // The loaded rows planned by: each index's selectivity taken again.
        LmDAO::TentaAtualizarEstatisticasIndices(m_window.ConexaoGlobal());
        forms::MsgBox(QStringLiteral("FIM da Atualização MUNICIPIO IBGE"));
    } catch (const std::exception &e) {
        LmError::MostraErro(e, QString(), QStringLiteral("FrmAtualiza(cmdMunicipioIBGE_Click)"));
    }
}

void ReferenceLoads::AtualizaCEST1(qint16 &Status)
{
    run<CestForm>(m_window, cestRows(), kCest1, Status, m_window.StatusNrFinalCest());
}

void ReferenceLoads::AtualizaCEST2(qint16 &Status)
{
    run<CestForm>(m_window, cestRows(), kCest2, Status, m_window.StatusNrFinalCest());
}

void ReferenceLoads::AtualizaMunicipioIBGE1(qint16 &Status)
{
    run<MunicipioForm>(m_window, municipioRows(), kMunicipio1, Status, m_window.StatusNrFinalMunicipioIBGE());
}

void ReferenceLoads::AtualizaMunicipioIBGE2(qint16 &Status)
{
    run<MunicipioForm>(m_window, municipioRows(), kMunicipio2, Status, m_window.StatusNrFinalMunicipioIBGE());
}

void ReferenceLoads::AtualizaMunicipioIBGE3(qint16 &Status)
{
    run<MunicipioForm>(m_window, municipioRows(), kMunicipio3, Status, m_window.StatusNrFinalMunicipioIBGE());
}

void ReferenceLoads::AtualizaMunicipioIBGE4(qint16 &Status)
{
    run<MunicipioForm>(m_window, municipioRows(), kMunicipio4, Status, m_window.StatusNrFinalMunicipioIBGE());
}

void ReferenceLoads::AtualizaMunicipioIBGE5(qint16 &Status)
{
    run<MunicipioForm>(m_window, municipioRows(), kMunicipio5, Status, m_window.StatusNrFinalMunicipioIBGE());
}

void ReferenceLoads::AtualizaMunicipioIBGE6(qint16 &Status)
{
    run<MunicipioForm>(m_window, municipioRows(), kMunicipio6, Status, m_window.StatusNrFinalMunicipioIBGE());
}

void ReferenceLoads::AtualizaMunicipioIBGE7(qint16 &Status)
{
    run<MunicipioForm>(m_window, municipioRows(), kMunicipio7, Status, m_window.StatusNrFinalMunicipioIBGE());
}

} // namespace reference
