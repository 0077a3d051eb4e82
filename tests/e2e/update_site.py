"""A publisher of updates on loopback: a web server, a tracker and a seeder."""

import socket
import threading
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import libtorrent

from harness import REVISION, wait_until, write_files

WEB_PORT = 8700
SEED_PORT = 8701
ADDRESS = f"http://127.0.0.1:{WEB_PORT}"
TORRENT = "/TRN_Update.torrent"
ROOT_FOLDER = "TRN_Update"
PIECE_SIZE = 32 * 1024


class _Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        site, path = self.server.site, self.path.partition("?")[0]
        if self.headers["User-Agent"] == f"Tarnel/R{REVISION}":
            site.requests.append(path)
        page = site.pages.get(path)
        if callable(page):
            page(self)
        elif page is None:
            self.send_error(404)
        else:
            self.send_response(200)
            self.send_header("Content-Length", len(page))
            self.end_headers()
            self.wfile.write(page)

    def log_message(self, *_):
        pass


def redirect_to(location):
    def answer(request):
        request.send_response(302)
        request.send_header("Location", location)
        request.end_headers()
    return answer


class UpdateSite:
    """`pages` maps a path to its bytes, or to a function that answers the request. `requests`
    lists the paths that Tarnel has asked for."""

    def __init__(self, folder):
        self.folder = folder
        self.requests = []
        seeder = socket.inet_aton("127.0.0.1") + SEED_PORT.to_bytes(2, "big")
        self.pages = {"/announce": libtorrent.bencode({"interval": 60, "peers": seeder})}
        self._session = self._torrent = None
        self._servers = []
        self.serve(WEB_PORT)

    def serve(self, port, tls=None):
        server = ThreadingHTTPServer(("127.0.0.1", port), _Handler)
        server.site = self
        server.handle_error = lambda *_: None  # a client may hang up
        if tls:
            server.socket = tls.wrap_socket(server.socket, server_side=True)
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self._servers.append(server)

    def publish(self, files, padded=False):
        """Offers {inner path: text or bytes}. Without padding, neighbours share their pieces."""
        write_files(self.folder / ROOT_FOLDER, files)
        storage = libtorrent.file_storage()
        for name in files:
            path = f"{ROOT_FOLDER}/{name}"
            storage.add_file(path, (self.folder / path).stat().st_size)
        flags = 0 if padded else libtorrent.create_torrent.v1_only
        torrent = libtorrent.create_torrent(storage, PIECE_SIZE, flags)
        torrent.add_tracker(f"{ADDRESS}/announce")
        libtorrent.set_piece_hashes(torrent, str(self.folder))
        self.pages[TORRENT] = libtorrent.bencode(torrent.generate())
        self.start_seeder()

    def start_seeder(self):
        self._session = libtorrent.session({
            "listen_interfaces": f"127.0.0.1:{SEED_PORT}", "allow_multiple_connections_per_ip": True,
            "enable_dht": False, "enable_lsd": False, "enable_upnp": False, "enable_natpmp": False})
        metadata = libtorrent.torrent_info(libtorrent.bdecode(self.pages[TORRENT]))
        self._torrent = self._session.add_torrent(
            {"ti": metadata, "save_path": str(self.folder), "flags": 0})
        wait_until(lambda: self._torrent.status().is_seeding, "the seeder")

    def stop_seeder(self):
        self._session = self._torrent = None

    def uploaded(self):
        return self._torrent.status().total_payload_upload

    def close(self):
        self.stop_seeder()
        for server in self._servers:
            server.shutdown()
            server.server_close()
