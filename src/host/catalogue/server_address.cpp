#include "host/catalogue/server_address.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

namespace zq::host {
namespace {

constexpr std::array<std::string_view, 2> kSchemes{"postgresql://", "postgres://"};

// Those that choose the server and how to trust it. What a session does is Deckhand's own matter.
constexpr std::array<std::string_view, 8> kOptions{"sslmode", "sslrootcert",     "sslcert",    "sslkey",
                                                   "sslcrl",  "connect_timeout", "keepalives", "target_session_attrs"};

struct BadUrl {
  std::string reason;
};

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string decoded(std::string_view text, const std::string& part) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      out.push_back(text[at]);
      continue;
    }
    const int high = at + 2 < text.size() ? hexDigit(text[at + 1]) : -1;
    const int low = at + 2 < text.size() ? hexDigit(text[at + 2]) : -1;
    if (high < 0 || low < 0)
      throw BadUrl{"In its " + part + " a % has no two hexadecimal digits behind it; a % is %25"};
    out.push_back(static_cast<char>(high * 16 + low));
    at += 2;
  }
  if (out.find('\0') != std::string::npos) throw BadUrl{"Its " + part + " has a zero in it"};
  return out;
}

std::string encoded(std::string_view text) {
  constexpr std::string_view kPlain = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~";
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    if (kPlain.find(c) != std::string_view::npos) {
      out.push_back(c);
      continue;
    }
    const auto byte = static_cast<unsigned char>(c);
    out += {'%', kHex[byte >> 4], kHex[byte & 15]};
  }
  return out;
}

/// Splits at the first, or last, separator; without one, all is `before`.
struct Split {
  std::string_view before;
  std::optional<std::string_view> after;
};

Split splitAt(std::string_view text, std::size_t position) {
  if (position == std::string_view::npos) return {text, std::nullopt};
  return {text.substr(0, position), text.substr(position + 1)};
}

int portOf(const std::string& text) {
  int port = 0;
  const char* const end = text.data() + text.size();
  const auto [rest, failed] = std::from_chars(text.data(), end, port);
  if (failed != std::errc() || rest != end || port < 1 || port > 65535) {
    // Not with the port itself, which is a part of the password where that has an unwritten %2F.
    throw BadUrl{"Its port is no number from 1 to 65535; a / in the password is written %2F"};
  }
  return port;
}

void readUser(std::string_view text, ServerAddress& address) {
  const Split parts = splitAt(text, text.find(':'));
  address.user = decoded(parts.before, "user name");
  if (parts.after) address.password = decoded(*parts.after, "password");
}

void readHost(std::string_view text, ServerAddress& address) {
  std::optional<std::string_view> port;
  if (text.starts_with('[')) {
    // An IPv6 address has colons of its own.
    const Split parts = splitAt(text.substr(1), text.substr(1).find(']'));
    if (!parts.after) throw BadUrl{"Its host begins with [ and has no ]"};
    address.host = std::string(parts.before);
    if (!parts.after->empty() && !parts.after->starts_with(':')) throw BadUrl{"Behind the ] of its host is no port"};
    if (!parts.after->empty()) port = parts.after->substr(1);
  } else {
    const Split parts = splitAt(text, text.find(':'));
    address.host = decoded(parts.before, "host");
    port = parts.after;
  }
  if (port && !port->empty()) address.port = portOf(decoded(*port, "port"));
}

void readOption(std::string_view text, ServerAddress& address) {
  const Split parts = splitAt(text, text.find('='));
  const std::string name = decoded(parts.before, "options");
  if (!parts.after) throw BadUrl{"Its option \"" + name + "\" has no value"};
  const std::string value = decoded(*parts.after, "option " + name);
  if (name == "host") {
    address.host = value;
  } else if (name == "port") {
    address.port = portOf(value);
  } else if (name == "user") {
    address.user = value;
  } else if (name == "password") {
    address.password = value;
  } else if (std::find(kOptions.begin(), kOptions.end(), name) == kOptions.end()) {
    throw BadUrl{"Deckhand does not know its option \"" + name + "\""};
  } else if (value.find(';') != std::string::npos) {
    throw BadUrl{"The value of its option " + name + " has a semicolon in it, which Deckhand cannot pass on"};
  } else {
    address.options.emplace_back(name, value);
  }
}

void readOptions(std::string_view text, ServerAddress& address) {
  std::optional<std::string_view> rest = text;
  while (rest) {
    const Split parts = splitAt(*rest, rest->find('&'));
    if (!parts.before.empty()) readOption(parts.before, address);
    rest = parts.after;
  }
}

ServerAddress parsed(std::string_view url) {
  if (url.find('#') != std::string_view::npos) throw BadUrl{"It has a # in it, which is written as %23"};
  ServerAddress address;
  const Split options = splitAt(url, url.find('?'));
  // Only the path has slashes; an @ that was not encoded is taken for the password's.
  const Split path = splitAt(options.before, options.before.find('/'));
  const std::size_t at = path.before.rfind('@');
  if (at != std::string_view::npos) readUser(path.before.substr(0, at), address);
  readHost(at == std::string_view::npos ? path.before : path.before.substr(at + 1), address);
  if (path.after) address.database = decoded(*path.after, "database");
  if (options.after) readOptions(*options.after, address);
  if (address.database.empty()) throw BadUrl{"It names no database"};
  if (address.database.find('/') != std::string::npos) throw BadUrl{"Its database has a slash in its name"};
  return address;
}

/// The URL up to where a password may begin.
std::string withoutSecrets(std::string_view url) {
  return std::string(url.substr(0, url.find("://") + 3)) + "...";
}

}  // namespace

std::string ServerAddress::shown() const {
  const bool isSocket = host.starts_with('/');
  std::string text = "postgresql://";
  if (!user.empty()) text += encoded(user) + "@";
  if (!isSocket) text += host.find(':') == std::string::npos ? encoded(host) : "[" + host + "]";
  if (port != 0) text += ":" + std::to_string(port);
  text += "/" + encoded(database);
  if (isSocket) text += "?host=" + host;
  return text;
}

bool isServerUrl(std::string_view text) {
  return std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) { return text.starts_with(s); });
}

Expected<ServerAddress> parseServerUrl(std::string_view url) {
  try {
    if (!isServerUrl(url)) throw BadUrl{"It does not begin with postgresql://"};
    return parsed(url.substr(url.find("://") + 3));
  } catch (const BadUrl& bad) {
    return Error{"The catalogue's URL " + withoutSecrets(url) + " cannot be read",
                 bad.reason +
                     ". It is postgresql://user:password@host:port/database, or "
                     "postgresql:///database?host=/folder for a socket."};
  }
}

}  // namespace zq::host
