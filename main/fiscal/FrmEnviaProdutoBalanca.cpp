/*
 * Exports the products flagged for the scale to a text file whose path the user can edit. The
 * button handler reads them in one query, turns each row into a fixed-layout line and gathers the
 * lines in memory as Windows-1252 bytes. Only when the query is fully read is the path translated
 * for this computer and the file written in one go. Errors raised on the way end in the handler's
 * error box.
 */
#include "main/fiscal/FrmEnviaProdutoBalanca.h"

#include "common/Globals.h"
#include "common/LmError.h"
#include "common/LmMisc.h"
#include "common/Tarvo.h"
#include "platform/data/Recordset.h"
#include "platform/forms/UserFile.h"
#include "platform/vb/ComputerMap.h"
#include "platform/vb/Error.h"
#include "platform/vb/Text.h"

#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The path on this computer: a drive path through the map's fixed roots,
// any other as written.
QString caminhoLocal(const QString &caminho)
{
    // The slash after the colon is required: "C:\X" goes through the map, while "C:X" and
    // "\\server\share" only get their backslashes turned.
    static const QRegularExpression drive(QStringLiteral(R"(^[A-Za-z]:[\\/])"));
    if (drive.match(caminho.trimmed()).hasMatch()) {
        const QString mapeado = vb::ComputerMap::mapPath(caminho.trimmed());
        // An empty answer must not go on as a path, so it becomes a run-time error that
        // cmdGerar_Click reports.
        if (mapeado.isEmpty())
            throw vb::Error(76, "Caminho não encontrado: " + caminho.trimmed());
        return mapeado;
    }
    QString local = caminho.trimmed();
    return local.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

FrmEnviaProdutoBalanca::FrmEnviaProdutoBalanca(QWidget *parent) : Form(parent)
{
    setMDIChild(true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void FrmEnviaProdutoBalanca::createControls()
{
    setCaption(QStringLiteral("Geração de arquivo para importar no Sistema Balança"));
    setTag(QStringLiteral("W6195H2880"));
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(Label1.create(QStringLiteral("GERAÇÃO DE ARQUIVO TEXTO")));
    coluna->addWidget(Label2.create(QStringLiteral("Local do arquivo")));
    coluna->addWidget(TXTARQ.create());
    coluna->addWidget(cmdGerar.create(QStringLiteral("Gerar arquivo Texto")));
    cmdGerar->onClick(this, &FrmEnviaProdutoBalanca::cmdGerar_Click);
}

void FrmEnviaProdutoBalanca::Form_Load()
{
    // A drive path, so caminhoLocal sends it through the computer map when it is left as it
    // stands.
    TXTARQ->setText(QStringLiteral("C:\\FILIZOLA\\CADTXT.txt"));
    LmMisc::CentraForm(this);
}

// The widths asked for are 6 for the code, 1 for the "p", 22 for the description, 7 for the price
// with 2 decimals and 3 for the days: 39 characters in all. The scale code is the second to fifth
// characters of the bar code, so "2123450000000" gives "1234" and then "001234".
QString FrmEnviaProdutoBalanca::LinhaProduto(const vb::Variant &barra, const vb::Variant &descricao,
                                             const vb::Variant &venda, const vb::Variant &dias)
{
    vb::Variant codigo;
    if (!barra.isNull()) {
        const QString meio = barra.text().mid(1, 4);
        bool numero = false;
        const qlonglong n = meio.trimmed().toLongLong(&numero);
        // A piece that is no whole number is kept as read, unpadded; a Null bar code leaves the
        // code Empty.
        codigo = numero ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : meio;
    }
    const vb::Variant nome = descricao.isNull() ? vb::Variant() : vb::Variant(descricao.text().left(22));
    qint16 tamanhoPreco = 7, tamanhoDias = 3;
    QString semSeparador = QStringLiteral("S"), semSeparador2 = QStringLiteral("S");
    return Tarvo::AlinhaTexto(codigo, 6, QString()) + "p" + Tarvo::AlinhaTexto(nome, 22, QString()) +
           Tarvo::FormataNumero(venda, tamanhoPreco, 2, semSeparador, QString()) +
           Tarvo::FormataNumero(dias, tamanhoDias, 0, semSeparador2, QString());
}

// The hourglass has to be taken back on each way out: no products, a write that was not done, an
// error and the normal end.
void FrmEnviaProdutoBalanca::cmdGerar_Click()
{
    forms::Screen::setMousePointer(forms::vbHourglass);
    try {
        // The columns are read by position below, so their order here must match the arguments of
        // LinhaProduto.
        data::Recordset rs(gConexao, QStringLiteral("select barra ,  p.descricao,  e.VendaAtual, E.QTDiaValido"
                                                    " from Produtoestoque E,"
                                                    " Produto P"
                                                    " Where P.idProduto = e.idProduto"
                                                    "  and Balanca  ='S'"));
        // Leaving here keeps a file from an earlier run from being replaced by an empty one.
        if (rs.EOF_()) {
            forms::MsgBox(QStringLiteral("Nenhum produto gerado"), forms::vbInformation);
            rs.Close();
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        // Nothing is written until the last row is read, so an error in the loop leaves the
        // existing file as it was.
        QByteArray conteudo;
        for (; !rs.EOF_(); rs.MoveNext())
            conteudo += vb::toCp1252(LinhaProduto(rs.value(0), rs.value(1), rs.value(2), rs.value(3))) + "\r\n";
        rs.Close();
        // Never over the programs' own files; a file of someone else's only
        // after the question.
        if (!forms::writeUserFile(caminhoLocal(TXTARQ->Text()), conteudo, TXTARQ->Text())) {
            forms::Screen::setMousePointer(forms::vbDefault);
            return;
        }
        forms::MsgBox(QStringLiteral("Arquivo gerado com sucesso \rImportar com o Programa da Balança"),
                      forms::vbOKOnly);
    } catch (const std::exception &e) {
        // Reset before the box opens, so that the user does not answer it under the hourglass.
        forms::Screen::setMousePointer(forms::vbDefault);
        LmError::MostraErro(e, QString(), Caption());
    }
    forms::Screen::setMousePointer(forms::vbDefault);
}
