#pragma once

// Names each TEST_P case after the `name` of its parameter.
inline constexpr auto case_name = [](const auto& test) { return test.param.name; };
