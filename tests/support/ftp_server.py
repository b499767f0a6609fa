#!/usr/bin/env python3
"""A read-only anonymous FTP server on the loopback address, for the update tests.

usage: ftp_server.py ROOT PORT_FILE [BYTES_PER_SECOND]

Serves ROOT on a free port of 127.0.0.1, writes the port to PORT_FILE once it listens, and runs until
it is stopped. BYTES_PER_SECOND slows every transfer down to that rate.
"""
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.log import config_logging
from pyftpdlib.servers import FTPServer


def main():
    root, port_file = sys.argv[1], sys.argv[2]
    authorizer = DummyAuthorizer()
    authorizer.add_anonymous(root)

    class Handler(FTPHandler):
        pass

    Handler.authorizer = authorizer
    if len(sys.argv) > 3:
        class Throttled(ThrottledDTPHandler):
            write_limit = int(sys.argv[3])
        Handler.dtp_handler = Throttled

    config_logging(level=logging.WARNING)
    server = FTPServer(("127.0.0.1", 0), Handler)
    with open(port_file + ".part", "w") as out:
        out.write(str(server.address[1]))
    os.rename(port_file + ".part", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
