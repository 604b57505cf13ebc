// The record stream and its search, in memory.
#include "VarTab.h"

#include "StorageError.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

namespace {

// Builds one record: start byte 0x01, the name, value marker 0x02, the value area, end byte 0x03.
// Callers pass the value area with its terminating zero byte, as TVarTab writes it.
QByteArray Record(const QByteArray& name, const QByteArray& area)
{
    return QByteArray("\x01") + name + '\x02' + area + '\x03';
}

QByteArray Get(TVarTab& t, const QByteArray& name)
{
    // The seed shows whether GetVar wrote the value, and absence maps to "<absent>" so that it
    // differs from a stored empty string.
    QByteArray value = "unchanged";
    return t.GetVar(name, &value) > 0 ? value : QByteArray("<absent>");
}

TEST(VarTab, AppendsRecordsBackToBack)
{
    TVarTab t;
    // The count returned is the text plus its zero byte: "xyz" gives 4 and "" gives 1, so an empty
    // variable is still told apart from a missing one (0).
    EXPECT_EQ(t.SetVar("A", "xyz"), 4);
    EXPECT_EQ(t.SetVar("Name2", ""), 1);
    EXPECT_EQ(t.Data(), Record("A", QByteArray("xyz\0", 4)) + Record("Name2", QByteArray(1, '\0')));
    EXPECT_EQ(Get(t, "A"), "xyz");
    EXPECT_EQ(Get(t, "Name2"), "");
    EXPECT_EQ(t.GetVar("Name2"), 1);
}

TEST(VarTab, ShorterTextIsStoredInPlaceAndLongerKillsTheRecord)
{
    TVarTab t;
    t.SetVar("V", "abc");
    t.SetVar("W", "w");
    // "de" fits the 4-byte area of "abc": the end byte moves up and the freed byte becomes zero
    // filler, so the record keeps its 8 bytes and W does not move.
    EXPECT_EQ(t.SetVar("V", "de"), 3);
    // Value area: two letters and a zero byte, then the end byte and one zero filler byte.
    EXPECT_EQ(t.Data(), QByteArray("\x01V\x02"
                                   "de\0\x03\0",
                                   8) +
                            Record("W", QByteArray("w\0", 2)));
    EXPECT_EQ(t.GetVar("V"), 3);

    // "fghi" needs 5 bytes, more than the 4-byte area, so the old record's name is zeroed (the
    // record is killed) and a new record is appended at the end.
    t.SetVar("V", "fghi");
    EXPECT_EQ(t.Data(), QByteArray("\x01\0\x02"
                                   "de\0\x03\0",
                                   8) +
                            Record("W", QByteArray("w\0", 2)) +
                            Record("V", QByteArray("fghi\0", 5)));
    EXPECT_EQ(Get(t, "V"), "fghi");
    EXPECT_EQ(t.LiveVariables().size(), 2);
}

TEST(VarTab, SearchNeedsTheWholeNameInTheSameCase)
{
    TVarTab t;
    t.SetVar("Z_0100", "applicant");
    // Each of these is a prefix, an extension, another case, a trailing space, a suffix or empty;
    // none may match.
    for (const char* other : {"Z_010", "Z_01000", "z_0100", "Z_0100 ", "_0100", ""})
        EXPECT_EQ(t.GetVar(other), 0) << other;
    EXPECT_EQ(Get(t, "Z_0100"), "applicant");
}

TEST(VarTab, SearchReturnsTheFirstLiveRecord)
{
    TVarTab t;
    // When two live records share a name, the search stops at the first.
    t.LoadFromStream(Record("X", QByteArray("one\0", 4)) + Record("X", QByteArray("two\0", 4)));
    EXPECT_EQ(Get(t, "X"), "one");
}

TEST(VarTab, StoringIntoALoadedStreamWithTwoLiveRecordsOfOneName)
{
    // Only a foreign stream holds two live records of one name; the text stored must be the
    // one found afterwards.
    TVarTab t;
    t.LoadFromStream(Record("X", QByteArray("a\0", 2)) + Record("X", QByteArray("bbbbbb\0", 7)));
    // The 4 bytes of "ccc" fit only the second area, so the first record is killed and the text
    // goes into the second; the search then finds "ccc" and no stale "a".
    t.SetVar("X", "ccc");
    EXPECT_EQ(Get(t, "X"), "ccc");
    EXPECT_EQ(t.Data(),
              Record(QByteArray(1, '\0'), QByteArray("a\0", 2)) + QByteArray("\x01X\x02"
                                                                             "ccc\0\x03\0\0\0",
                                                                             11));
    // Nine bytes fit neither area, so the last live X is killed and a new record appended, leaving
    // exactly one live X.
    t.SetVar("X", "dddddddd");
    EXPECT_EQ(Get(t, "X"), "dddddddd");
    EXPECT_EQ(t.LiveVariables().size(), 1);
}

TEST(VarTab, DeadRecordsTakePartInNoSearch)
{
    TVarTab t;
    t.LoadFromStream(Record(QByteArray(3, '\0'), QByteArray("old\0", 4)) +
                     Record("ABC", QByteArray("new\0", 4)));
    // The dead record's name is all zero bytes, and even an empty name must not match it.
    EXPECT_EQ(t.GetVar(""), 0);
    EXPECT_EQ(Get(t, "ABC"), "new");
}

TEST(VarTab, LongNamesAreStoredCutButSearchedInFull)
{
    TVarTab t;
    const QByteArray longName(40, 'N');
    // The name is stored cut to 32 bytes, but the search compares all 40, so the second store does
    // not find the first record and appends another.
    t.SetVar(longName, "1");
    t.SetVar(longName, "2");
    EXPECT_EQ(t.Data(), Record(QByteArray(32, 'N'), QByteArray("1\0", 2)) +
                            Record(QByteArray(32, 'N'), QByteArray("2\0", 2)));
    EXPECT_EQ(t.GetVar(longName), 0);
    // The cut 32-byte name finds the first of the two records.
    EXPECT_EQ(Get(t, QByteArray(32, 'N')), "1");
}

TEST(VarTab, ValueIsCutAtItsFirstZeroByte)
{
    TVarTab t;
    // The stored text stops at the first zero byte: "ab" plus the zero gives 3.
    EXPECT_EQ(t.SetVar("A", QByteArray("ab\0cd", 5)), 3);
    EXPECT_EQ(Get(t, "A"), "ab");
}

TEST(VarTab, FloatVariablesUseStoredNumberText)
{
    TVarTab t;
    // The double is stored as text with enough digits to read back exactly: 1234.56 becomes
    // "1234.5599999999999", which parses to the same double.
    t.SetFloatVar("F", 1234.56);
    EXPECT_EQ(Get(t, "F"), "1234.5599999999999");
    double v = 0;
    EXPECT_TRUE(t.GetFloatVar("F", &v));
    EXPECT_EQ(v, 1234.56);

    t.SetVar("E", "");
    v = 5;
    // An empty text reads as 0 and counts as found; a missing variable returns false and still
    // resets v to 0.
    EXPECT_TRUE(t.GetFloatVar("E", &v));
    EXPECT_EQ(v, 0.0);

    v = 5;
    EXPECT_FALSE(t.GetFloatVar("missing", &v));
    EXPECT_EQ(v, 0.0);
}

TEST(VarTab, NumbersAreReadFromTheFirst55Characters)
{
    TVarTab t;
    // Of the 56 characters only the first 55 are parsed, so the number ends in one 9, not two.
    t.SetVar("N", QByteArray(54, '1') + "99");
    double v = 0;
    t.GetFloatVar("N", &v);
    EXPECT_EQ(v, std::stod(std::string(54, '1') + "9"));
}

TEST(VarTab, ControlBytesAreRefusedAndTheStreamStaysIntact)
{
    TVarTab t;
    t.SetVar("A", "ok");
    const QByteArray before = t.Data();
    // Control bytes 0x01 to 0x03 in a name or a value would break the record layout, so each store
    // throws, and before leaves the stream untouched.
    for (const char* bad : {"a\x01", "\x02", "x\x03y"}) {
        EXPECT_THROW(t.SetVar("B", bad), TStorageError) << bad;
        EXPECT_THROW(t.SetVar(bad, "v"), TStorageError) << bad;
    }
    // An empty name is refused as well.
    EXPECT_THROW(t.SetVar("", "v"), TStorageError);
    EXPECT_EQ(t.Data(), before);
    try {
        // The error text must name the variable being stored.
        t.SetVar("Z_0900", "a\x02");
    } catch (const TStorageError& e) {
        EXPECT_TRUE(e.Text().contains("Z_0900")) << e.Text().toStdString();
    }
}

TEST(VarTab, NameWithAZeroByteIsRefusedNotCut)
{
    TVarTab t;
    t.SetVar("Z_0100", "two");
    const QByteArray before = t.Data();
    // Cutting such a name at its zero byte would silently overwrite Z_0100 (or store an empty
    // name); the store must throw instead.
    for (const QByteArray& name :
         {QByteArray("Z_0100\0x", 8), QByteArray("Z_0100\0", 7), QByteArray("\0Z_0100", 7)}) {
        EXPECT_THROW(t.SetVar(name, "one"), TStorageError) << name.toHex().constData();
        EXPECT_THROW(t.SetFloatVar(name, 1.0), TStorageError) << name.toHex().constData();
        // Such a name is never stored, so it is never found either.
        EXPECT_EQ(t.GetVar(name), 0) << name.toHex().constData();
    }
    EXPECT_EQ(t.Data(), before);
    EXPECT_EQ(Get(t, "Z_0100"), "two");
}

TEST(VarTab, ValueOf4094BytesIsFoundAnd4095IsNot)
{
    TVarTab t;
    // A 4094-byte value with its zero byte fills 4095 bytes and is still found; ChunkLength
    // reports 4096 here.
    t.SetVar("Long", QByteArray(4094, 'x'));
    EXPECT_EQ(t.GetVar("Long"), 4095);
    EXPECT_EQ(Get(t, "Long"), QByteArray(4094, 'x'));
    EXPECT_EQ(t.ChunkLength(), 4096);

    TVarTab u;
    // With 4095 bytes the area needs 4096, and the search no longer reads it.
    u.SetVar("Long", QByteArray(4095, 'x'));
    EXPECT_EQ(u.GetVar("Long"), 0);
}

TEST(VarTab, RecordBehindA4094ByteValueIsFound)
{
    // Values just below, at and above the readable limit must not hide the records appended behind
    // them.
    for (int length : {4093, 4094, 4095}) {
        TVarTab t;
        t.SetVar("Before", "b");
        t.SetVar("Long", QByteArray(length, 'x'));
        t.SetVar("After", "a");
        t.SetVar("Last", "z");
        EXPECT_EQ(Get(t, "After"), "a") << length;
        EXPECT_EQ(Get(t, "Last"), "z") << length;
        // Updating it in place, not appending again.
        const qsizetype size = t.Data().size();
        // "c" fits the area of "a", so the stream size stays the same.
        t.SetVar("After", "c");
        EXPECT_EQ(t.Data().size(), size) << length;
        EXPECT_EQ(Get(t, "After"), "c") << length;
    }
}

TEST(VarTab, ShrunkValueAreaOf4095BytesDoesNotHideTheNextRecord)
{
    TVarTab t;
    // Shrinking leaves a 4095-byte area that is mostly zero filler, and the search must still step
    // over it to reach Next.
    t.SetVar("Memo", QByteArray(4094, 'm'));
    t.SetVar("Next", "n");
    t.SetVar("Memo", "short");
    EXPECT_EQ(Get(t, "Memo"), "short");
    EXPECT_EQ(Get(t, "Next"), "n");
}

TEST(VarTab, VariableWithUnreadableValueCanBeStoredAgain)
{
    TVarTab t;
    t.SetVar("Long", QByteArray(4095, 'x'));
    // Storing again must replace the unreadable record rather than add a second live one.
    t.SetVar("Long", "fits");
    EXPECT_EQ(Get(t, "Long"), "fits");
    EXPECT_EQ(t.LiveVariables().size(), 1);
}

TEST(VarTab, BrokenStreamsEndTheSearch)
{
    // A start byte without a value marker swallows what follows it up to the next marker, so a
    // record appended behind such a byte cannot be found; everything else must be.
    const struct
    {
        QByteArray stream;
        // Whether a Name record appended behind this stream is found by the search.
        bool foundAfterStore;
    } cases[] = {
        {QByteArray("\x01"), false},
        {QByteArray("\x01\x01\x01\x01"), false},
        {QByteArray("\x01Name"), false},
        {QByteArray(5000, '\x01'), false},
        {QByteArray("\x01Name\x02value-without-end"), true},
        {QByteArray("\x02\x02\x03\x01\x02\x03"), true},
        {QByteArray("\x01") + QByteArray(5000, 'q') + "\x02" + "v\0\x03", true},
        {QByteArray(9000, '\0') + Record("Far", QByteArray("f\0", 2)), true},
    };
    for (const auto& c : cases) {
        TVarTab t;
        t.LoadFromStream(c.stream);
        // None of these streams holds a Name record that the search can read, the one with no end
        // byte included.
        EXPECT_EQ(t.GetVar("Name"), 0);
        t.SetVar("Name", "v");
        EXPECT_EQ(t.GetVar("Name") > 0, c.foundAfterStore) << c.stream.left(20).toHex().constData();
    }
}

TEST(VarTab, RecordFarBehindZeroFillerIsFound)
{
    TVarTab t;
    // 9000 zero bytes span more than two 4096-byte chunks before the record.
    t.LoadFromStream(QByteArray(9000, '\0') + Record("Far", QByteArray("f\0", 2)));
    EXPECT_EQ(Get(t, "Far"), "f");
}

TEST(VarTab, LiveVariablesInStreamOrder)
{
    TVarTab t;
    t.SetVar("B", "1");
    t.SetVar("A", "2");
    t.SetVar("B", "333"); // killed and appended: B stays first by name, value from the new record
    t.SetVar("C", "4");
    const auto live = t.LiveVariables();
    // Stream order after the kill-and-append is A, B, C, which is also the order expected below.
    ASSERT_EQ(live.size(), 3);
    EXPECT_EQ(live[0], std::make_pair(QByteArray("A"), QByteArray("2")));
    EXPECT_EQ(live[1], std::make_pair(QByteArray("B"), QByteArray("333")));
    EXPECT_EQ(live[2], std::make_pair(QByteArray("C"), QByteArray("4")));
}

TEST(VarTab, RandomUpdatesAgreeWithAModelAcrossWindowBoundaries)
{
    // A fixed seed makes every run, and every failure, the same.
    std::mt19937 rng(6);
    TVarTab t;
    std::map<QByteArray, QByteArray> model;
    for (int step = 0; step < 3000; ++step) {
        const QByteArray name = "V" + QByteArray::number(rng() % 150);
        // One value in ten is up to 4094 bytes long, so updates both fit in place and force
        // kill-and-append across chunk boundaries.
        const int length =
            rng() % 10 == 0 ? static_cast<int>(rng() % 4095) : static_cast<int>(rng() % 90);
        QByteArray value(length, 'a' + static_cast<char>(rng() % 26));
        t.SetVar(name, value);
        model[name] = value;
        // Every 100 steps all model names are checked, so a failure is caught close to the store
        // that caused it.
        if (step % 100 == 0) {
            for (const auto& [n, v] : model)
                ASSERT_EQ(Get(t, n), v) << n.constData() << " at step " << step;
        }
    }
    for (const auto& [n, v] : model)
        ASSERT_EQ(Get(t, n), v) << n.constData();
    // Each model name has exactly one live record.
    EXPECT_EQ(static_cast<size_t>(t.LiveVariables().size()), model.size());
}

// The list of live variables (export, verify) and the search (GetVar) walk the records the same
// way: every listed variable is found with its listed value, and every name that the search
// finds is listed, in streams with stray control bytes, zero filler and long value areas that
// cross the search windows.
TEST(VarTab, LiveVariablesAgreeWithTheSearchInDamagedStreams)
{
    std::mt19937 rng(10);
    // Stray bytes come from the three control bytes, zero and two letters, so records get cut,
    // merged and padded at random.
    const char alphabet[] = {'\0', '\x01', '\x02', '\x03', 'a', 'b'};
    for (int round = 0; round < 400; ++round) {
        QByteArray stream;
        const int pieces = 1 + static_cast<int>(rng() % 40);
        for (int p = 0; p < pieces; ++p) {
            switch (rng() % 4) {
            case 0: // a record
                stream += Record(QByteArray(1 + rng() % 3, 'a' + static_cast<char>(rng() % 3)),
                                 QByteArray(1 + rng() % 3, 'v') + '\0');
                break;
            case 1: // a long value area or zero filler
                // Up to 4199 bytes of zero or letter padding cross the 4096-byte chunk edge.
                stream += QByteArray(static_cast<int>(rng() % 4200), rng() % 2 ? '\0' : 'z');
                break;
            default: // stray bytes
                for (int i = static_cast<int>(rng() % 12); i > 0; --i)
                    stream += alphabet[rng() % sizeof alphabet];
            }
        }
        TVarTab t;
        t.LoadFromStream(stream);
        std::map<QByteArray, QByteArray> listed;
        for (const auto& [name, value] : t.LiveVariables()) {
            // No name may be listed twice, and each listed value must be the one the search
            // returns.
            ASSERT_TRUE(listed.emplace(name, value).second)
                << "listed twice: " << name.toHex().constData();
            ASSERT_EQ(Get(t, name), value) << "round " << round << ", " << name.toHex().constData();
        }
        // Every name that could stand in a record of the stream.
        for (qsizetype i = stream.indexOf('\x01'); i >= 0; i = stream.indexOf('\x01', i + 1)) {
            const qsizetype marker = stream.indexOf('\x02', i + 1);
            if (marker < 0)
                break;
            QByteArray name = stream.mid(i + 1, std::min<qsizetype>(marker - i - 1, 40));
            name = name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
            if (!name.isEmpty() && t.GetVar(name) > 0) {
                ASSERT_TRUE(listed.count(name))
                    << "round " << round << ", " << name.toHex().constData();
            }
        }
    }
}

} // namespace
