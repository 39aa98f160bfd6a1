#include "main/fiscal/FrmEnviaProdutoBalanca.h"

FrmEnviaProdutoBalanca::FrmEnviaProdutoBalanca() : PendingScreen(QStringLiteral("Envia os Produtos para a Balança"), true) {}
