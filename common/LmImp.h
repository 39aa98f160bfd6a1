#pragma once
// Page helpers of listings printed directly on the printer: a new page
// before each page, and the standard page header at its top.
#include <QString>
#include <optional>

namespace LmImp {

// Starts a new printer page unless this is the first page of the job
// (gNumeroPagina still 0). The flag is not used.
void SaltaPagina(bool flag = false);

// The page header: page number (gNumeroPagina raised by one) and emission
// date and time at the top right, the extra text under them when given, the
// title at 5 mm and the subtitle at 10 mm centred (an empty one is skipped),
// and a frame 15 mm high. Leaves the printer 20 mm from the top of the page,
// in the scale mode it had before.
void ImprimeCabecalho(const QString &titulo, const QString &subtitulo,
                      const std::optional<QString> &extra = std::nullopt);

} // namespace LmImp
