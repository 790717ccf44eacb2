#include "host/catalogue/server_address.h"

#include <gmock/gmock.h>

#include <string>

namespace zq::host {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::Pair;

ServerAddress parsed(const std::string& url) {
  const Expected<ServerAddress> address = parseServerUrl(url);
  EXPECT_TRUE(address.ok()) << url << ": " << address.error().text();
  return address.ok() ? address.value() : ServerAddress();
}

std::string refusal(const std::string& url) {
  const Expected<ServerAddress> address = parseServerUrl(url);
  EXPECT_FALSE(address.ok()) << url;
  return address.ok() ? "" : address.error().text();
}

TEST(ServerAddress, AllPartsAreRead) {
  const ServerAddress address = parsed("postgresql://anna:secret@archive.local:5433/tapes");
  EXPECT_EQ(address.user, "anna");
  EXPECT_EQ(address.password, "secret");
  EXPECT_EQ(address.host, "archive.local");
  EXPECT_EQ(address.port, 5433);
  EXPECT_EQ(address.database, "tapes");
  EXPECT_THAT(address.options, IsEmpty());
}

TEST(ServerAddress, OnlyTheDatabaseIsNeeded) {
  const ServerAddress address = parsed("postgresql:///tapes");
  EXPECT_EQ(address.user, "");
  EXPECT_EQ(address.password, "");
  EXPECT_EQ(address.host, "");
  EXPECT_EQ(address.port, 0);
  EXPECT_EQ(address.database, "tapes");
  EXPECT_EQ(parsed("postgres://host/tapes").host, "host");
  EXPECT_EQ(parsed("postgresql://host:/tapes").port, 0);
}

TEST(ServerAddress, EachPartIsPercentDecoded) {
  const ServerAddress address = parsed("postgresql://an%40na:s%3a%2F%25%C3%a4@h%6fst/ta%20pes%3F");
  EXPECT_EQ(address.user, "an@na");
  EXPECT_EQ(address.password, "s:/%ä");
  EXPECT_EQ(address.host, "host");
  EXPECT_EQ(address.database, "ta pes?");
}

TEST(ServerAddress, AnAtSignOrColonOfThePasswordNeedNotBeEncoded) {
  const ServerAddress address = parsed("postgresql://anna:p@ss:w@rd@host/tapes");
  EXPECT_EQ(address.user, "anna");
  EXPECT_EQ(address.password, "p@ss:w@rd");
  EXPECT_EQ(address.host, "host");
}

TEST(ServerAddress, AnIpv6AddressIsInBrackets) {
  EXPECT_EQ(parsed("postgresql://[::1]/tapes").host, "::1");
  const ServerAddress address = parsed("postgresql://anna@[fe80::2]:5433/tapes");
  EXPECT_EQ(address.host, "fe80::2");
  EXPECT_EQ(address.port, 5433);
}

TEST(ServerAddress, OptionsMayNameTheSocketAndTheRest) {
  const ServerAddress address =
      parsed("postgresql:///tapes?host=/var/run/my%20socket&port=5433&user=anna&password=a%26b&sslmode=require");
  EXPECT_EQ(address.host, "/var/run/my socket");
  EXPECT_EQ(address.port, 5433);
  EXPECT_EQ(address.user, "anna");
  EXPECT_EQ(address.password, "a&b");
  EXPECT_THAT(address.options, ElementsAre(Pair("sslmode", "require")));
  EXPECT_EQ(parsed("postgresql://%2Fvar%2Frun/tapes").host, "/var/run");
  EXPECT_THAT(parsed("postgresql:///tapes?").options, IsEmpty());
}

TEST(ServerAddress, WhatIsWrongIsTold) {
  EXPECT_THAT(refusal("mysql://host/tapes"), HasSubstr("does not begin with postgresql://"));
  EXPECT_THAT(refusal("postgresql:/host/tapes"), HasSubstr("does not begin with postgresql://"));
  EXPECT_THAT(refusal("postgresql://"), HasSubstr("names no database"));
  EXPECT_THAT(refusal("postgresql://host"), HasSubstr("names no database"));
  EXPECT_THAT(refusal("postgresql://host/"), HasSubstr("names no database"));
  EXPECT_THAT(refusal("postgresql://host/a/b"), HasSubstr("slash"));
  EXPECT_THAT(refusal("postgresql://host/a#b"), HasSubstr("%23"));
  EXPECT_THAT(refusal("postgresql://host/100%"), HasSubstr("In its database a %"));
  EXPECT_THAT(refusal("postgresql://host/%4"), HasSubstr("hexadecimal"));
  EXPECT_THAT(refusal("postgresql://host/%zz"), HasSubstr("hexadecimal"));
  EXPECT_THAT(refusal("postgresql://host/a%00b"), HasSubstr("zero"));
  EXPECT_THAT(refusal("postgresql://[::1/tapes"), HasSubstr("no ]"));
  EXPECT_THAT(refusal("postgresql://[::1]5/tapes"), HasSubstr("no port"));
  EXPECT_THAT(refusal("postgresql://host/tapes?sslmode"), HasSubstr("\"sslmode\" has no value"));
  EXPECT_THAT(refusal("postgresql://host/tapes?options=-cfsync%3Doff"),
              HasSubstr("does not know its option \"options\""));
  EXPECT_THAT(refusal("postgresql://host/tapes?sslcert=a;b"), HasSubstr("semicolon"));
}

TEST(ServerAddress, APortIsANumberFrom1To65535) {
  EXPECT_EQ(parsed("postgresql://host:65535/tapes").port, 65535);
  for (const char* port : {"0", "65536", "-1", "54a", " 1", "99999999999999999999", "%31%"}) {
    EXPECT_FALSE(parseServerUrl(std::string("postgresql://host:") + port + "/tapes").ok()) << port;
  }
}

TEST(ServerAddress, NoMessageShowsThePassword) {
  const std::string shown = parsed("postgresql://anna:secret@host:5433/ta%20pes?sslmode=require").shown();
  EXPECT_EQ(shown, "postgresql://anna@host:5433/ta%20pes");
  EXPECT_EQ(parsed("postgresql:///tapes?host=/run/socket&password=secret").shown(),
            "postgresql:///tapes?host=/run/socket");
  EXPECT_EQ(parsed("postgresql://[::1]/tapes").shown(), "postgresql://[::1]/tapes");
  for (const char* url : {"postgresql://anna:secret@host", "postgresql://anna:secret%@host/tapes",
                          "postgresql://anna:secret@host:x/tapes", "postgresql://anna:#secret@host/tapes"}) {
    EXPECT_THAT(refusal(url), Not(HasSubstr("secret")));
  }
}

}  // namespace
}  // namespace zq::host
