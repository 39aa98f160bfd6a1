#pragma once
// The process-wide state of the programs, under the names the whole system
// uses. Set at start-up by the shell and the login; read everywhere.
#include <QDateTime>
#include <QString>

namespace platform::data {
class Connection;
}

// The one global database connection of the program.
extern platform::data::Connection &gConexao;
// The object behind gConexao, for references that other files bind to it at
// start-up, whatever the order in which the files start.
platform::data::Connection &globalConnection();
// Database kind of gConexao: "FIRE" (Firebird, the default), "SQL", "Acess".
extern QString gTipoBanco;
// How SQL built by hand writes dates and date-times ("mm/dd/yyyy" ...).
extern QString gFormatoData;
extern QString gFormatoDataHora;
// Put before the users' table names in the users' SQL; nothing assigns it.
extern QString gPrefixoTabelaUsu;
// This computer's register number (line 2 of qel.ini); 0 = the back office.
extern qint16 gCaixa;
// The logged-in user's code; "" while nobody is logged in, "-1" for the built-in administrator.
extern QString gUsuario;
// The login state (the login form fills it).
// The logged-in user's name; empty for the built-in administrator.
extern QString gNomeUsuario;
// The logged-in user's profile code (key of the rights in CadAcessMenu); empty for the built-in administrator.
extern QString gPerfil;
// True once a login has succeeded; start-up ends the program when it is still False after the login window.
extern bool gLoginEfetuado;
// This program's module code ("0002" for the main program), set by start-up before the login.
extern QString gCodProduto;
// Shortest login and password the users registry accepts; 0 until the password policy window loaded them.
extern qint16 gParMinDigLogin;
extern qint16 gParMinDigSenha;
// The register's working date.
extern QDateTime gDataMovimento;
// The current date as the cash postings last loaded it (Geral.DataAtual).
extern QDateTime gDataAtual;
// Page counter of the printer page helpers.
extern qint16 gNumeroPagina;
// This computer's workstation name, as LmMisc::BuscaInfoRede last read it.
extern QString gEstacao;
// What a command is writing, in the cashier's words ("o extorno do produto
// X na Comanda 5"), while it writes: the box of a connection lost meanwhile
// names it. Empty otherwise.
extern QString gOperacaoEmCurso;

// ---- Settings read from qel.ini at start-up (never written back) ----------------
// Line printer: "S" prints nothing / writes straight to the port / drives the
// receipt printer through the non-fiscal printer library / prints on the
// Windows printer.
extern QString gImprimeNada;
extern QString gSemImpressora;
extern QString gImprBematech28;
extern QString gImprWindows;
// Pause after each printed line, and left margin in blanks.
extern qint16 gTempoImprLinha;
extern qint16 gMargemEsqImpr;
// "S": the 40-column receipt gets extra blank lines.
extern QString gPulaLinhaImpressa;
// Cash drawer: opening mode and the byte codes sent to open it.
extern QString gModoAbrirGaveta;
extern QString gTabelaCodigo1;
extern QString gTabelaCodigo2;
extern QString gTabelaCodigo3;
// Paper cut: printer model and byte codes.
extern QString gModeloCortaPapel;
extern QString gCortaCodigo1;
extern QString gCortaCodigo2;
extern QString gCortaCodigo3;
// Layout switch of the product lines of the 40-column receipt.
extern QString gProdutoLinha;
// "S" when qel.ini names a printer model (gModeloImpressora).
extern QString gUsaImpressoraFiscal;
extern QString gModeloImpressora;
// Printer port ("LPT1" by default), blank lines after a receipt, copies.
extern QString gPortaImpressora;
extern qint16 gLinhasAposImprim;
extern qint16 gViasImpressao;
// Model of the non-fiscal printer library's printer.
extern QString gModeloImpBema;
// "S": the printer port is a serial port set up at start-up with these values.
extern QString gHabilitaPorta;
extern QString gPortaSerialBaud;
extern QString gPortaSerialParidade;
extern QString gPortaSerialDataBits;
extern QString gPortaSerialStopBits;
// Windows names of the kitchen printer and of the receipt printer.
extern QString gImpressoraCopa;
extern QString gImpressoraRecibo;

// ---- The owner company (CliDono), loaded at start-up -----------------------------
extern QString gNomeEstabelecimento;
extern QString gEndereco;
extern QString gCidade;
extern QString gBairro;
extern QString gFone;
extern QString gCelular;
extern QString gCGC;
// The two message lines of the receipt.
extern QString gMens1;
extern QString gMens2;
// "S" when CliDono has a row.
extern QString gPrecoPromocional;
// The owner's flags ImprimeViaCozinha and PedidoDiario.
extern QString gImprimeViaCozinha;
extern QString gPedidoDiario;
