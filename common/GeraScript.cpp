/*
 * A one-button form that writes the field definition file of the product table for the report
 * designer. A click runs a one-row query on Produto and passes each column's description through
 * tipoDaColuna to get a type number, from which linhaDaColuna makes a tab-separated line. The
 * lines then go to the file, which must already exist.
 */
#include "common/GeraScript.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "platform/data/Recordset.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Screen.h"
#include "platform/vb/App.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QDir>
#include <QFileInfo>
#include <QVBoxLayout>

using namespace platform;

namespace {

// The file the designer reads the product table's fields from.
const QString kArquivoTtx = QStringLiteral("rpt\\Produto.ttx");

// The type numbers the report designer knows the columns by (those of the
// data access layer the reports were designed with), from what the database
// tells of each column.
int tipoDaColuna(const data::FieldInfo &campo)
{
    switch (campo.Type) {
    // The size tells the two apart when a SMALLINT is reported as Int: 2 bytes give type 2, any
    // other size gives 3.
    case QMetaType::Int: return campo.DefinedSize == 2 ? 2 : 3;   // SMALLINT, INTEGER
    case QMetaType::Short: return 2;
    case QMetaType::LongLong: return 20;
    case QMetaType::Double:
        // The scale is tested before the size, so a column reported as Double with scale 2 is type
        // 131 whatever its size; with scale 0 the size chooses between 4 and 5.
        if (campo.NumericScale > 0)
            return 131;                                // NUMERIC, DECIMAL
        return campo.DefinedSize == 4 ? 4 : 5;         // FLOAT, DOUBLE PRECISION
    case QMetaType::Float: return 4;
    case QMetaType::Bool: return 11;
    case QMetaType::QString: return 200;
    case QMetaType::QDateTime: return 135;
    case QMetaType::QDate: return 133;
    case QMetaType::QTime: return 134;
    case QMetaType::QByteArray: return 205;
    default: return 12;
    }
}

// Precision as that layer reports it: digits of the whole types, the
// declared precision of the exact numerics.
int precisaoDaColuna(const data::FieldInfo &campo, int tipo)
{
    switch (tipo) {
    case 2: return 5;
    case 3: return 10;
    case 11: return 1;
    // Type 131 ends here, so a NUMERIC(15,2) described with precision 15 gives 15.
    default: return campo.Precision;
    }
}

QString linhaDaColuna(const data::FieldInfo &campo)
{
    // The type number picks both the word the designer reads and the width n, which is also the
    // length of the sample value that closes the line.
    const int tipo = tipoDaColuna(campo);
    QString nome;
    int n = 18;
    switch (tipo) {
    case 1: case 3: case 6: case 11: case 131:
        nome = "Number";
        n = precisaoDaColuna(campo, tipo);
        break;
    case 2: case 4: case 5:
        nome = "Number";
        n = 18;
        break;
    case 17: case 72:
        nome = "Number";
        n = campo.DefinedSize;
        break;
    case 129: case 130: case 200: case 202: case 230:
        nome = "String";
        n = campo.DefinedSize;
        break;
    case 135:
        nome = "String";
        n = 10;
        break;
    // Types with no case of their own, such as the 133 of a date and the 134 of a time, are
    // written as text of width 18.
    default:
        nome = "String";
        n = 18;
        break;
    }
    // An INTEGER column named Codigo has type 3 and precision 10, so its line holds Codigo,
    // Number, 10 and ten x's, parted by tabs.
    return campo.Name + "\t" + nome + "\t" + QString::number(n) + "\t" + QString(n, 'x');
}

} // namespace

GeraScript::GeraScript(QWidget *parent) : Form(parent) {}

void GeraScript::createControls()
{
    setCaption("Form2");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GeraScript_.create("Command1"));
    GeraScript_->onClick(this, &GeraScript::GeraScript_Click);
}

void GeraScript::GeraScript_Click()
{
    try {
        // Only the column descriptions are used.
        const QString sql = gTipoBanco == "FIRE" ? QStringLiteral("Select first 1 * from Produto")
                                                 : QStringLiteral("Select top 1 * from Produto");
        data::Recordset rs(gConexao, sql);

        const QString arquivo = vb::App::resolve(kArquivoTtx);
        if (!QFileInfo::exists(arquivo)) {
            forms::MsgBox("Arquivo inexistente ", forms::vbExclamation);
            return;
        }
        if (!QFileInfo(QFileInfo(arquivo).absolutePath()).isDir())
            throw vb::Error(76, "Caminho não encontrado", arquivo);

        // All lines are gathered before the file is touched, so an error while describing a column
        // leaves the file as it was.
        QStringList linhas;
        for (int i = 0; i < rs.FieldCount(); ++i)
            linhas << linhaDaColuna(rs.Field(i));
        vb::writeLines(arquivo, linhas);
    } catch (const std::exception &e) {
        // Error 76, a path not found, gets its own message; every other error is shown by LmError
        // with a hint to check the file.
        if (vb::errorNumber(e) == 76)
            forms::MsgBox(QStringLiteral("Pasta não encontrada"), forms::vbCritical);
        else
            LmError::MostraErro(e, "", "(Verificar o arquivo ttx)");
        forms::Screen::setMousePointer(forms::vbDefault);
    }
}
