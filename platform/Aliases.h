#pragma once
// Short names for form and module code: forms::TextBox, data::Recordset,
// vb::Format.
namespace platform::forms {}
namespace platform::data {}
namespace platform::vb {}
namespace forms = platform::forms;
namespace data = platform::data;
namespace vb = platform::vb;
