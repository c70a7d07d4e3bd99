#include "codec/address_codec.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case_name.hpp"
#include "dialogue/border.hpp"

namespace {

struct ClassifyCase {
  std::string name;
  std::int32_t address;
  std::optional<AddressKind> kind;
};

class ClassifyAddress : public testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyAddress, GivesKindOrOutOfRange) {
  EXPECT_EQ(classify_address(GetParam().address, highest_short_address), GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Boundaries, ClassifyAddress,
    testing::Values(ClassifyCase{"lowest_32_bit", INT32_MIN, AddressKind::short_address},
                    ClassifyCase{"negative", -1, AddressKind::short_address},
                    ClassifyCase{"zero", 0, AddressKind::short_address},
                    ClassifyCase{"one", 1, AddressKind::short_address},
                    ClassifyCase{"highest_short", 127, AddressKind::short_address},
                    ClassifyCase{"lowest_long", 128, AddressKind::long_address},
                    ClassifyCase{"highest_long", 10239, AddressKind::long_address},
                    ClassifyCase{"just_above", 10240, address_out_of_range},
                    ClassifyCase{"highest_32_bit", INT32_MAX, address_out_of_range}),
    case_name);

struct BorderCase {
  std::int32_t border;
  std::int32_t address;
  AddressKind kind;
};

class StationBorder : public testing::TestWithParam<BorderCase> {};

// Encoded under the border, read out again: the same address, of a kind the
// station reaches; the other kind is the one it cannot.
TEST_P(StationBorder, ProgramsTheKindTheStationSendsAndReadsItBack) {
  const auto [border, address, kind] = GetParam();
  ASSERT_EQ(classify_address(address, border), kind);
  const AddressKind other =
      kind == AddressKind::short_address ? AddressKind::long_address : AddressKind::short_address;
  if (kind == AddressKind::short_address) {
    const ShortAddressValues values = encode_short_address(address, 38);
    EXPECT_EQ(kind_from_cv29(values.cv29), AddressKind::short_address);
    EXPECT_EQ(decode_short_address(values.cv1), address);
  } else {
    const LongAddressValues values = encode_long_address(address, 6);
    EXPECT_EQ(kind_from_cv29(values.cv29), AddressKind::long_address);
    EXPECT_EQ(values.cv17, 192);
    EXPECT_EQ(values.cv18, address);
    EXPECT_EQ(decode_long_address(values.cv17, values.cv18), address);
  }
  EXPECT_EQ(kind_the_station_sends(address, kind, border), std::nullopt);
  // No decoder answers to a short address above 127: nothing to warn of.
  EXPECT_EQ(kind_the_station_sends(address, other, border),
            address <= highest_short_address ? std::optional{kind} : std::nullopt);
}

std::vector<BorderCase> border_cases() {
  constexpr auto s = AddressKind::short_address;
  constexpr auto l = AddressKind::long_address;
  return {{127, 1, s}, {127, 99, s}, {127, 100, s}, {127, 103, s}, {127, 127, s}, {127, 128, l},
          {99, 1, s},  {99, 99, s},  {99, 100, l},  {99, 103, l},  {99, 127, l},  {99, 128, l},
          {0, 1, l},   {0, 99, l},   {0, 100, l},   {0, 103, l},   {0, 127, l},   {0, 128, l}};
}

INSTANTIATE_TEST_SUITE_P(Addresses, StationBorder, testing::ValuesIn(border_cases()),
                         [](const auto& test) {
                           return "border_" + std::to_string(test.param.border) + "_address_" +
                                  std::to_string(test.param.address);
                         });

// The border moves nothing but the line within 1..127.
TEST(StationBorder, LeavesTheRangesAndTheReadOutLimitsAlone) {
  for (const BorderState& state : border_states) {
    const std::int32_t border = state.highest_short;
    SCOPED_TRACE(border);
    EXPECT_EQ(classify_address(10239, border), AddressKind::long_address);
    EXPECT_EQ(classify_address(10240, border), address_out_of_range);
    for (const std::int64_t address : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{128},
                                       std::int64_t{300}, std::int64_t{INT32_MIN}}) {
      EXPECT_EQ(kind_the_station_sends(address, AddressKind::short_address, border), std::nullopt);
      EXPECT_EQ(kind_the_station_sends(address, AddressKind::long_address, border), std::nullopt);
    }
  }
}

struct LongRow {
  std::int32_t address;
  std::int32_t cv17;
  std::int32_t cv18;
};

class LongAddressRows : public testing::TestWithParam<LongRow> {};

TEST_P(LongAddressRows, EncodeAndDecode) {
  const LongRow row = GetParam();
  const LongAddressValues values = encode_long_address(row.address, 6);
  EXPECT_EQ(values.cv17, row.cv17);
  EXPECT_EQ(values.cv18, row.cv18);
  EXPECT_EQ(decode_long_address(row.cv17, row.cv18), row.address);
}

INSTANTIATE_TEST_SUITE_P(Table, LongAddressRows,
                         testing::Values(LongRow{128, 192, 128}, LongRow{255, 192, 255},
                                         LongRow{256, 193, 0}, LongRow{1000, 195, 232},
                                         LongRow{3000, 203, 184}, LongRow{9984, 231, 0},
                                         LongRow{10239, 231, 255}),
                         [](const auto& test) { return std::to_string(test.param.address); });

struct Cv29Case {
  std::string name;
  AddressKind kind;
  std::int32_t address;
  std::int32_t cv29;     // as the decoder holds it
  std::int32_t written;  // as the values name it
  bool changed;
};

class Cv29OfEachKind : public testing::TestWithParam<Cv29Case> {};

// Bit 5 set for a long address, cleared for a short one; changed only where
// it was not so already, since an unchanged CV 29 is not named to write.
TEST_P(Cv29OfEachKind, SetsBitFiveForTheKindAndMarksOnlyAChange) {
  const Cv29Case& row = GetParam();
  std::int32_t written = 0;
  bool changed = false;
  if (row.kind == AddressKind::short_address) {
    const ShortAddressValues values = encode_short_address(row.address, row.cv29);
    EXPECT_EQ(values.cv1, row.address);
    written = values.cv29;
    changed = values.cv29_changed;
  } else {
    const LongAddressValues values = encode_long_address(row.address, row.cv29);
    EXPECT_EQ(decode_long_address(values.cv17, values.cv18), row.address);
    written = values.cv29;
    changed = values.cv29_changed;
  }
  EXPECT_EQ(written, row.written);
  EXPECT_EQ(changed, row.changed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cv29OfEachKind,
    testing::Values(Cv29Case{"short_from_long", AddressKind::short_address, 3, 38, 6, true},
                    Cv29Case{"short_already", AddressKind::short_address, 3, 6, 6, false},
                    Cv29Case{"short_all_bits", AddressKind::short_address, 5, 255, 223, true},
                    Cv29Case{"long_from_short", AddressKind::long_address, 1000, 6, 38, true},
                    Cv29Case{"long_already", AddressKind::long_address, 1000, 38, 38, false},
                    Cv29Case{"long_all_bits", AddressKind::long_address, 5000, 255, 255, false}),
    case_name);

// CV 29 is taken as entered, so any 32-bit value may arrive; only bit 5 may
// differ afterwards, and the mark must say whether it did.
TEST(EncodeAddress, LeavesEveryOtherBitOfCv29Alone) {
  std::vector<std::int32_t> cv29s = {INT32_MIN, INT32_MIN + 32, -33,      -32,
                                     -1,        INT32_MAX - 32, INT32_MAX};
  for (std::int32_t v = -300; v <= 300; ++v) {
    cv29s.push_back(v);
  }
  for (const std::int32_t cv29 : cv29s) {
    SCOPED_TRACE(cv29);
    const ShortAddressValues short_values = encode_short_address(3, cv29);
    EXPECT_EQ(short_values.cv29 | extended_address_bit, cv29 | extended_address_bit);
    EXPECT_EQ(short_values.cv29 & extended_address_bit, 0);
    EXPECT_EQ(short_values.cv29_changed, short_values.cv29 != cv29);

    const LongAddressValues long_values = encode_long_address(1000, cv29);
    EXPECT_EQ(long_values.cv29 | extended_address_bit, cv29 | extended_address_bit);
    EXPECT_NE(long_values.cv29 & extended_address_bit, 0);
    EXPECT_EQ(long_values.cv29_changed, long_values.cv29 != cv29);
  }
}

TEST(EncodeAddress, EveryLongAddressDecodesToItself) {
  for (std::int32_t address = lowest_long_address; address <= highest_long_address; ++address) {
    const LongAddressValues values = encode_long_address(address, 0);
    ASSERT_TRUE(is_valid_cv17(values.cv17)) << address;
    ASSERT_GE(values.cv18, 0) << address;
    ASSERT_LE(values.cv18, 255) << address;
    ASSERT_EQ(decode_long_address(values.cv17, values.cv18), address);
  }
}

TEST(KindFromCv29, FollowsBitFiveAlone) {
  EXPECT_EQ(kind_from_cv29(0), AddressKind::short_address);
  EXPECT_EQ(kind_from_cv29(6), AddressKind::short_address);
  EXPECT_EQ(kind_from_cv29(32), AddressKind::long_address);
  EXPECT_EQ(kind_from_cv29(38), AddressKind::long_address);
  EXPECT_EQ(kind_from_cv29(-1), AddressKind::long_address);
  EXPECT_EQ(kind_from_cv29(INT32_MIN), AddressKind::short_address);
  EXPECT_EQ(kind_from_cv29(256 + 32), AddressKind::long_address);
}

TEST(DecodeShortAddress, RefusesAboveTheShortRangeOnly) {
  EXPECT_EQ(decode_short_address(127), 127);
  EXPECT_EQ(decode_short_address(3), 3);
  EXPECT_EQ(decode_short_address(0), 0);
  EXPECT_EQ(decode_short_address(INT32_MIN), INT32_MIN);
  EXPECT_EQ(decode_short_address(128), std::nullopt);
  EXPECT_EQ(decode_short_address(INT32_MAX), std::nullopt);
}

TEST(IsValidCv17, AcceptsTheFortyBlocks) {
  EXPECT_FALSE(is_valid_cv17(INT32_MIN));
  EXPECT_FALSE(is_valid_cv17(191));
  EXPECT_TRUE(is_valid_cv17(192));
  EXPECT_TRUE(is_valid_cv17(231));
  EXPECT_FALSE(is_valid_cv17(232));
  EXPECT_FALSE(is_valid_cv17(INT32_MAX));
}

TEST(DecodeLongAddress, TakesCv18AsEnteredAndStaysExact) {
  EXPECT_EQ(decode_long_address(192, 0), 0);
  EXPECT_EQ(decode_long_address(192, 5), 5);
  EXPECT_EQ(decode_long_address(192, 300), 300);
  EXPECT_EQ(decode_long_address(195, 232), 1000);
  EXPECT_EQ(decode_long_address(231, 255), 10239);
  EXPECT_EQ(decode_long_address(193, -1), 255);
  EXPECT_EQ(decode_long_address(231, INT32_MAX), std::int64_t{2147493631});
  EXPECT_EQ(decode_long_address(192, INT32_MIN), std::int64_t{INT32_MIN});
}

struct ReadOutCase {
  std::string name;
  std::int32_t cv1;
  std::int32_t cv17;
  std::int32_t cv29;
  bool held;
};

class DecoderReadOut : public testing::TestWithParam<ReadOutCase> {};

// What a read-out without an answer shows, and what no locomotive decoder
// holds, fails; the NMRA's ranges pass, at their edges.
TEST_P(DecoderReadOut, HoldsOnlyTheNmrasRanges) {
  const ReadOutCase& read = GetParam();
  EXPECT_EQ(is_decoder_read_out(read.cv1, read.cv17, read.cv29), read.held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecoderReadOut,
    testing::Values(
        ReadOutCase{"short_3", 3, 192, 6, true}, ReadOutCase{"long_1000", 3, 195, 38, true},
        ReadOutCase{"edges", 127, 231, 63, true}, ReadOutCase{"lowest", 1, 192, 0, true},
        ReadOutCase{"all_0", 0, 0, 0, false}, ReadOutCase{"all_255", 255, 255, 255, false},
        ReadOutCase{"cv1_0_short", 0, 192, 6, false}, ReadOutCase{"cv1_0_long", 0, 195, 38, false},
        ReadOutCase{"cv1_128", 128, 192, 6, false}, ReadOutCase{"cv17_191", 3, 191, 38, false},
        ReadOutCase{"cv17_232_short", 3, 232, 6, true},
        ReadOutCase{"cv17_0_as_shipped_short", 3, 0, 6, true},
        ReadOutCase{"cv17_0_long", 3, 0, 38, false}, ReadOutCase{"cv29_bit_6", 3, 192, 64, false},
        ReadOutCase{"cv29_accessory", 3, 192, 128, false},
        ReadOutCase{"cv29_negative", 3, 192, -1, false}),
    case_name);

}  // namespace
