/*
 * The button's handler does all the work: it opens the database and the query first and the output
 * file last, so a failure to open either of them leaves an earlier dados.txt as it was.
 */
#include "common/frmEmail.h"

#include "platform/data/Recordset.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QFile>
#include <QVBoxLayout>

using namespace platform;

namespace {

const QString kPasta = QStringLiteral("C:\\QEL\\EMAIL\\");

// The columns copied, in this order, by position.
const int kColunas[] = {1, 16, 2, 4, 17, 18};

} // namespace

frmEmail::frmEmail(QWidget *parent) : Form(parent) {}

void frmEmail::createControls()
{
    setCaption("frmEmail");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Command1.create("frmEmail"));
    Command1->onClick(this, &frmEmail::Command1_Click);
}

void frmEmail::Command1_Click()
{
    // No error trap: a failure is the runtime's.
    cn = std::make_unique<data::Connection>();
    cn->Open("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + kPasta + "BancoEmp.mdb");
    data::Recordset rs(*cn, "Select * from Emp");

    const QString arquivo = vb::ComputerMap::mapPath(kPasta + "dados.txt");
    QFile saida(arquivo);
    // An empty mapped path counts as a file that cannot be opened; both give error 76.
    if (arquivo.isEmpty() || !saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw vb::Error(76, "Caminho não encontrado", kPasta + "dados.txt");
    for (; !rs.EOF_(); rs.MoveNext()) {
        // The six values follow one another without a separator.
        QString linha;
        for (const int coluna : kColunas)
            linha += rs.value(coluna).text();
        // The file is opened without the Text flag, so the CR LF is written out here.
        saida.write(vb::toCp1252(linha + "\r\n"));
    }
    saida.close();
}
