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
