// Every screen of BORVANTE, in the states a person sees it in, laid out
// without overlapping or cut-off controls; with QEL_SCREENS_DIR set the same
// run photographs each one (scripts/screens.sh). Every bound box takes at
// most its column's length.
#include "screens/MainScreens.h"

#include "common/Globals.h"
#include "common/LmMisc.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MaskEdBox.h"
#include "platform/forms/TextBox.h"
#include "platform/forms/testing/FormDriver.h"
#include "platform/vb/App.h"

#include <QApplication>
#include <optional>

namespace forms = platform::forms;
using TelasDoBorvante = screens::ProgramaBorvante;

TEST_F(TelasDoBorvante, EveryScreenIsLaidOutWithoutOverlapsOrCutTexts)
{
    std::vector<screens::Screen> telas = screens::telasDoBorvante();
    for (screens::Screen &consulta : screens::consultasDoBorvante())
        telas.push_back(std::move(consulta));
    screens::defineLeitorDeGrades(screens::gradesDoBorvante);
    screens::expectLaidOut(telas, screens::sobreposicoesDoBorvante());
    screens::defineLeitorDeGrades({});
}

namespace {

// The text columns of the delivered database: table -> column -> length.
std::map<QString, std::map<QString, int>> colunasDeTexto()
{
    std::map<QString, std::map<QString, int>> colunas;
    const platform::data::Recordset rs(
        gConexao, "Select Trim(RF.RDB$RELATION_NAME), Trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$CHARACTER_LENGTH"
                  " From RDB$RELATION_FIELDS RF Join RDB$FIELDS F On F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE"
                  " Where Coalesce(RF.RDB$SYSTEM_FLAG, 0) = 0");
    for (const auto &linha : rs.rows()) {
        const qint64 tipo = linha.at(2).toLong();
        colunas[linha.at(0).text()][linha.at(1).text()] = tipo == 14 || tipo == 37 ? int(linha.at(3).toLong()) : 0;
    }
    return colunas;
}

// Bound boxes whose text the form never writes to the column their Tag names.
const std::map<QString, QString> &naoGravadas()
{
    static const std::map<QString, QString> lista{
        {"FrmVendaTerminal.txtProcura1", "the seller's search box"},
        {"FrmVendaTerminal.txtProcura10", "the rider's search box"},
        {"FrmProdutoPorc.txtObs1", "the observation is written in parts of the column's length"},
        {"FrmCondPagto.txtNome", "the delivered database has no table CondPagto"},
        {"FrmConConsultaMovimento.txtDataDe", "a date of the search"},
        {"FrmConConsultaMovimento.txtDataAte", "a date of the search"},
        {"FrmConMovimentacaoEstoqueEntra.txtDataDe", "a date of the search"},
        {"FrmConMovimentacaoEstoqueEntra.txtDataAte", "a date of the search"},
        {"FrmConProdutoCancelado.txtDataDe", "a date of the search"},
        {"FrmConProdutoCancelado.txtDataAte", "a date of the search"},
        {"FrmRelMovProdutoCons.txtDataDe", "a date of the report"},
        {"FrmRelMovProdutoCons.txtDataAte", "a date of the report"},
    };
    return lista;
}

int maximoDaCaixa(forms::Control *c)
{
    if (auto *t = dynamic_cast<forms::TextBox *>(c))
        return t->MaxLength();
    if (auto *t = dynamic_cast<forms::MaskEdBox *>(c))
        return t->Mask().isEmpty() ? t->MaxLength() : -1;
    return -1;
}

} // namespace

// Every text box bound to a text column of the database (the Tag's A section
// of type CH or VC) takes at most the column's length: the column of the
// table of its B section and of the table its form writes.
TEST_F(TelasDoBorvante, NoBoundBoxAcceptsMoreThanItsColumn)
{
    const auto colunas = colunasDeTexto();
    const auto tamanho = [&](const QString &tabela, const QString &coluna) -> std::optional<int> {
        const auto t = colunas.find(tabela.trimmed().toUpper());
        if (t == colunas.end())
            return std::nullopt;
        const auto c = t->second.find(coluna.trimmed().toUpper());
        return c == t->second.end() ? std::nullopt : std::optional<int>(c->second);
    };
    const screens::QuietBoxes quietas;
    platform::vb::setEndHandler([] { throw std::runtime_error("the program ended"); });
    QStringList falhas;
    int conferidas = 0;
    for (const screens::Screen &tela : screens::telasDoBorvante()) {
        try {
            tela.open();
        } catch (const std::exception &) {
        }
        for (QWidget *w : QApplication::allWidgets()) {
            auto *form = qobject_cast<forms::Form *>(w);
            if (!form || !form->isLoaded())
                continue;
            const QString gravada = form->property("qelTabelaGravada").toString();
            for (forms::Control *c : form->Controls()) {
                const QString a = LmMisc::LeTag("A", c->object());
                const int maximo = maximoDaCaixa(c);
                if (maximo < 0 || a.isEmpty() || (a.left(2) != "CH" && a.left(2) != "VC"))
                    continue;
                const QString nome = forms::classNameOf(form) + "." + c->Name();
                if (naoGravadas().count(nome))
                    continue;
                int menor = 0;
                bool achada = false;
                for (const QString &tabela : {LmMisc::LeTag("B", c->object()), gravada}) {
                    const std::optional<int> n = tabela.isEmpty() ? std::nullopt : tamanho(tabela, a.mid(6));
                    if (!n)
                        continue;
                    achada = true;
                    if (*n > 0 && (menor == 0 || *n < menor))
                        menor = *n;
                }
                if (!achada)
                    falhas << nome + ": no table of its form holds " + a.mid(6);
                else if (menor > 0 && (maximo == 0 || maximo > menor))
                    falhas << nome + QString(": takes %1 characters, %2 holds %3").arg(maximo).arg(a.mid(6)).arg(menor);
                else
                    ++conferidas;
            }
        }
        forms::destroyDefaultInstances();
        forms::processPosted();
    }
    platform::vb::setEndHandler([] { ADD_FAILURE() << "End called"; });
    falhas.removeDuplicates();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join('\n').toStdString();
    EXPECT_GT(conferidas, 150);
}

namespace {

// One box of a ten-character code and one list, placed by hand.
class FrmDuasCaixas : public forms::Form {
public:
    forms::Ref<forms::TextBox> txtCodigo{this, "txtCodigo"};
    forms::Ref<forms::ComboBox> cboTipo{this, "cboTipo"};

protected:
    void createControls() override
    {
        resize(400, 200);
        txtCodigo.createTagged(QStringLiteral("C(CH010)"))->Move(150, 150, 3000, 600);
        cboTipo.create(forms::ComboBox::DropdownList)->Move(150, 1200, 3000, 600);
        cboTipo->AddItem(QStringLiteral("Pagamento"));
    }
};

} // namespace

// The value check measures a box's height as its width: the lowest box that
// shows its value's line whole passes, one pixel less cuts it.
TEST(ValoresNasCaixas, ABoxOnePixelShorterThanItsValuesLineIsCut)
{
    FrmDuasCaixas form;
    forms::showActive(form);
    for (QWidget *caixa : std::initializer_list<QWidget *>{form.txtCodigo.get(), form.cboTipo.get()}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        const auto cortes = [&](int altura) {
            caixa->resize(caixa->width(), altura);
            QStringList altos;
            for (const QString &c : screens::valoresCortados(&form))
                if (c.startsWith("cut value: " + caixa->objectName()) && c.contains(" px high"))
                    altos << c;
            return altos;
        };
        ASSERT_TRUE(cortes(40).isEmpty());
        int menor = 40;
        while (menor > 1 && cortes(menor - 1).isEmpty())
            --menor;
        const QStringList corte = cortes(menor - 1);
        ASSERT_EQ(corte.size(), 1) << corte.join('\n').toStdString();
        const int fonte = caixa->fontMetrics().height();
        EXPECT_TRUE(corte[0].endsWith(QString(" needs %1 px high, has %2").arg(fonte).arg(fonte - 1)))
            << corte[0].toStdString();
    }
    form.Unload();
}
