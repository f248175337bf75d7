#include "ServerHarness.h"

using zbtest::masked;

namespace {
// The value goes in as raw JSON, so a caller passes strings with their quotes.
std::string errorOf(const std::string& value) {
    return "{\"result_code\":0,\"value\":" + value + "}";
}

class ServerIntakeTest : public zbtest::ServerTest {};
}  // namespace

TEST_F(ServerIntakeTest, MalformedAndUnknownCommandsChangeNothing) {
    join();  // the offer is out, so a valid pick would decide the first player
    const std::string betWithDeepParams =
        R"({"command":"bet","params":)" + zbtest::nestedArrays(zbjson::kMaxDepth - 1) + "}";
    const std::string betTooDeep =
        R"({"command":"bet","params":)" + zbtest::nestedArrays(zbjson::kMaxDepth) + "}";
    struct Case {
        int sender;
        std::string command, reply;
    } cases[] = {
        // not an object, or no "command": the parsed value (null if none)
        {0, "{", errorOf("null")},
        {0, "", errorOf("null")},
        {0, zbtest::nestedArrays(200000), errorOf("null")},
        {0, betTooDeep, errorOf("null")},
        {0, "[1,2]", errorOf("[1,2]")},
        {0, " 7 ", errorOf("7")},
        {0, R"("a_u")", errorOf(R"("a_u")")},
        {0, R"({"params":{"user_id":"X"}})", errorOf(R"({"params":{"user_id":"X"}})")},
        // what could not be written back is no JSON here: a number past a
        // double's range, a surrogate half, a text ending inside a character
        {0, "[1.8e308]", errorOf("null")},
        {0, R"({"x":1.8e308})", errorOf("null")},
        {0, R"({"command":"a_u","params":{"user_id":"\uDFAA"}})", errorOf("null")},
        {0,
         R"({"command":"a_u","params":{"user_id":"xxxx)"
         "\xF4",
         errorOf("null")},
        // a "command" the server does not act on: the empty text
        {0, R"({"command":7,"params":{}})", ""},
        {0, R"({"command":null})", ""},
        {0, R"({"command":"s_f_c","device_time":1})", ""},
        {0, R"({"command":"A_U","params":{"user_id":"X"}})", ""},
        {0, R"({"command":"bet\u0000","params":{}})", ""},
        {0, R"({"command":"","params":{}})", ""},
        // "params" missing, null, or without a member of the right type
        {0, R"({"command":"a_u"})", errorOf(R"({"command":"a_u"})")},
        {0, R"({"command":"a_u","params":null})", errorOf(R"({"command":"a_u","params":null})")},
        {0, R"({"command":"a_u","params":{"user_id":5}})",
         errorOf(R"({"command":"a_u","params":{"user_id":5}})")},
        {0, R"({"command":"a_u","params":{"user_id":"a\u0000b"}})",  // a name holding NUL
         errorOf(R"({"command":"a_u","params":{"user_id":"a\u0000b"}})")},
        {0, R"({"command":"r_f_c","params":{"user_index":0}})",
         errorOf(R"({"command":"r_f_c","params":{"user_index":0}})")},
        {0, R"({"command":"r_f_c","params":{"user_index":0,"selected":"0"}})",
         errorOf(R"({"command":"r_f_c","params":{"user_index":0,"selected":"0"}})")},
        {0, R"({"command":"r_f_c","params":{"user_index":0,"selected":2}})",
         errorOf(R"({"command":"r_f_c","params":{"user_index":0,"selected":2}})")},
        {0, R"({"command":"r_c","params":{"user_index":2147483648}})",
         errorOf(R"({"command":"r_c","params":{"user_index":2147483648}})")},
        {0, R"({"command":"r_c","params":[0]})", errorOf(R"({"command":"r_c","params":[0]})")},
        {0, R"({"command":"bet","params":{"user_index":0,"action":1,"coin":1.5}})",
         errorOf(R"({"command":"bet","params":{"user_index":0,"action":1,"coin":1.5}})")},
        {0, R"({"command":"bet","params":{"user_index":0,"coin":1}})",
         errorOf(R"({"command":"bet","params":{"user_index":0,"coin":1}})")},
        {0, betWithDeepParams, errorOf(betWithDeepParams)},  // deep, yet echoed in full
        // a "user_index" that is not the sender's own
        {0, R"({"command":"r_f_c","params":{"user_index":1,"selected":0}})",
         errorOf(R"({"command":"r_f_c","params":{"user_index":1,"selected":0}})")},
        {1, R"({"command":"r_c","params":{"user_index":0}})",
         errorOf(R"({"command":"r_c","params":{"user_index":0}})")},
        {1, R"({"command":"bet","params":{"user_index":2,"action":1,"coin":1}})",
         errorOf(R"({"command":"bet","params":{"user_index":2,"action":1,"coin":1}})")},
    };
    a.takeNew();
    b.takeNew();
    for (const Case& c : cases) {
        EXPECT_EQ(send(c.sender, c.command), c.reply) << c.command.substr(0, 80);
    }
    advance(1.0);
    EXPECT_TRUE(a.takeNew().empty());
    EXPECT_TRUE(b.takeNew().empty());
    EXPECT_EQ(server->getFirstPlayer(), -1);
    EXPECT_EQ(server->getUsers().size(), 2u);
    EXPECT_EQ(send(1, ZBRemoteCommand::createCommandResultFirstChoose(1, server->joker)),
              R"({"result_code":200,"first_player":1})");
}

// A command is read as a document would be looked up: the first of repeated
// keys counts, a key counts only at its own level, escapes are decoded.
TEST_F(ServerIntakeTest, EachMemberIsReadFromItsFirstKeyAtItsOwnLevel) {
    join();
    const std::string ok = R"({"result_code":200})";
    struct Case {
        std::string command;
        bool taken;  // answered 200; otherwise the empty text or an error echo
        bool echoed;
    } cases[] = {
        {R"({"params":{"user_index":0},"command":"r_c"})", true, false},
        {R"({"command":"r_c","params":{"user_index":0},"params":null})", true, false},
        {R"({"command":"r_c","params":null,"params":{"user_index":0}})", false, true},
        {R"({"command":"r_c","params":{"user_index":"0","user_index":0}})", false, true},
        {R"({"command":"r_c","params":{"user_index":0,"user_index":"x"}})", true, false},
        {R"({"command":"r_c","command":"bet","params":{"user_index":0}})", true, false},
        {R"({"command":5,"command":"r_c","params":{"user_index":0}})", false, false},
        {R"({"command":"r_c","params":{"x":{"user_index":0}}})", false, true},
        {R"({"command":"r_c","params":{"user_index":{"user_index":0}}})", false, true},
        {R"({"x":{"command":"r_c"},"params":{"user_index":0}})", false, true},
        {R"({"command":"r_c","x":{"params":{"user_index":0}}})", false, true},
        {R"({"command":"r_c","params":{"user_index":0},"x":[{"command":"bet"}]})", true, false},
        {R"({"comm\u0061nd":"r\u005fc","params":{"user_\u0069ndex":0}})", true, false},
        {R"({"command":"r_c","params":{"user_index":-0}})", true, false},
        {R"({"command":"r_c","params":{"user_index":0.0}})", false, true},
        {R"({"command":"r_c","params":{"user_index":4294967296}})", false, true},
        {R"({"command":"r_c","params":{"user_index":-2147483649}})", false, true},
        {R"({"command":"r_c","params":"user_index"})", false, true},
        {R"({"command":"r_c","params":[{"user_index":0}]})", false, true},
    };
    for (const Case& c : cases) {
        const std::string reply = send(0, c.command);
        if (c.taken) {
            EXPECT_EQ(reply, ok) << c.command;
        } else if (c.echoed) {
            EXPECT_EQ(reply, errorOf(c.command)) << c.command;
        } else {
            EXPECT_EQ(reply, "") << c.command;
        }
    }
}
