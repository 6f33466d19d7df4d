#include "framework/base/FWException.h"
#include "framework/base/FWForeignException.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

TEST(FWNotification, DefaultAndStatusForms) {
    const FWNotification none;
    EXPECT_EQ(none.GetText(), "");
    EXPECT_EQ(none.GetCode(), 0);
    EXPECT_EQ(none.GetLevel(), 3);

    const FWNotification status(8);
    EXPECT_EQ(status.GetText(), "");
    EXPECT_EQ(status.GetCode(), 8);
    EXPECT_EQ(status.GetLevel(), 6);
}

TEST(FWException, MessagesUseUnsetForEmptyArguments) {
    struct Case {
        FWNotification notification;
        std::string text;
        int code;
    };
    const Case cases[] = {
        {FWEOperationFailed::Make("", "disk full"), "<unset> operation failed (disk full)", 10013},
        {FWEOperationFailed::Make("", ""), "<unset> operation failed (<unset>)", 10013},
        {FWECastFromNull::Make(), "Illegal cast from null value", 10001},
        {FWECantOpen::Make("/x", "read", "No such file or directory"),
         "Cannot open file /x mode=read (No such file or directory)", 10012},
        {FWESocketError::Make("connect", "Connection refused"), "(connect) Connection refused", 10010},
        {FWEValueRequired::Make("name"), "name must not be empty", 10021},
        {FWEOperationDenied::Make("Insert", "State: 1 at 0/0"), "Insert denied (State: 1 at 0/0)", 10005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.notification.GetText(), c.text);
        EXPECT_EQ(c.notification.GetCode(), c.code);
        EXPECT_EQ(c.notification.GetLevel(), 3);
    }
}

TEST(FWException, LongMessagesAreCutAt3999Bytes) {
    const std::string reason(5000, 'x');
    const auto text = FWESizeExceeded::Make(reason).GetText();
    ASSERT_EQ(text.size(), 3999u);
    EXPECT_EQ(text, ("Size exceeded (" + reason).substr(0, 3999));
}

TEST(FWException, ThrownExceptionCarriesLocationAndNotification) {
    try {
        FW_THROW(FWECantOpen, "list.csv", "read", "gone");
    } catch (const FWException& error) {
        EXPECT_NE(error.GetFile().find("FWExceptionTest.cpp"), std::string::npos);
        EXPECT_GT(error.GetLine(), 0);
        EXPECT_EQ(error.GetText(), "Cannot open file list.csv mode=read (gone)");
        EXPECT_EQ(error.GetNotification().GetCode(), 10012);
    }
}

TEST(FWException, RaiseSelectsTheClassByCode) {
    EXPECT_THROW(FWECantOpen::Make("a", "read", "b").Raise("f", 1), FWECantOpen);
    EXPECT_THROW(FWEInternal::Make("x").Raise("f", 1), FWEInternal);
    EXPECT_THROW(FWNotification("v", 10021, 3).Raise("f", 1), FWEValueRequired);
    EXPECT_THROW(FWNotification("s", 10016, 3).Raise("f", 1), FWESystemException);

    for (const int code : {0, 9999, 10022}) {
        SCOPED_TRACE(code);
        const FWNotification notification("plain text", code, 2);
        try {
            notification.Raise("file.cpp", 7);
            FAIL() << "Raise returned";
        } catch (const FWEInternal&) {
            FAIL() << "a plain FWException was expected";
        } catch (const FWException& error) {
            EXPECT_EQ(error.GetText(), "plain text");
            EXPECT_EQ(error.GetNotification().GetCode(), code);
            EXPECT_EQ(error.GetNotification().GetLevel(), 2);
            EXPECT_EQ(error.GetFile(), "file.cpp");
            EXPECT_EQ(error.GetLine(), 7);
        }
    }
}

TEST(FWException, CheckThrowsInternalWithItsLocation) {
    try {
        FW_CHECK(1 + 1 == 3);
        FAIL();
    } catch (const FWEInternal& error) {
        const std::string expected =
            "internal consistency error (" + error.GetFile() + ":" + std::to_string(error.GetLine()) + ")";
        EXPECT_EQ(error.GetText(), expected);
    }
}

TEST(FWForeignException, WrapsWhatWasCaught) {
    const auto wrap = [](auto&& thrower) {
        try {
            thrower();
        } catch (...) {
            return FWCurrentExceptionNotification();
        }
        return FWNotification();
    };
    const auto own = wrap([] { FW_THROW(FWEProtocolError, "bad"); });
    EXPECT_EQ(own.GetText(), "protocol error: bad");
    EXPECT_EQ(own.GetCode(), 10011);

    const auto memory = wrap([] { throw std::bad_alloc(); });
    EXPECT_EQ(memory.GetText(), std::string("Unhandled exception (std::bad_alloc ") + std::bad_alloc().what() + ")");
    EXPECT_EQ(memory.GetCode(), 10015);

    const auto other = wrap([] { throw 42; });
    EXPECT_EQ(other.GetText(), "Unhandled exception (unspecified)");
}
