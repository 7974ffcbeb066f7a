// Tovix Desktop managed OpenCode plugin.
// Plugin version: 1.0.0
// Tested with OpenCode: 1.18.18
//
// Posts OpenCode's events to the Tovix app on this computer. The app's port is
// read from ~/.tovix-desktop/port and requests carry the token from
// ~/.tovix-desktop/http-api-token.
import { readFile } from "node:fs/promises";
import { homedir } from "node:os";
import { join } from "node:path";

const PLUGIN_VERSION = "1.0.0";
const folder = join(homedir(), ".tovix-desktop");

async function read(name) {
  try {
    return (await readFile(join(folder, name), "utf8")).trim();
  } catch {
    return "";
  }
}

async function post(body) {
  const [port, token] = await Promise.all([read("port"), read("http-api-token")]);
  if (!/^\d+$/.test(port) || !token) return;
  try {
    await fetch(`http://127.0.0.1:${port}/v1/opencode/events`, {
      method: "POST",
      headers: { Authorization: `Bearer ${token}`, "Content-Type": "application/json" },
      body: JSON.stringify({ ...body, plugin_version: PLUGIN_VERSION }),
      signal: AbortSignal.timeout(2000),
    });
  } catch {}
}

export const TovixDesktop = async ({ directory }) => ({
  event: async ({ event }) => {
    const properties = event.properties ?? {};
    await post({
      event: event.type,
      session_id: properties.sessionID ?? properties.info?.id,
      cwd: directory,
      payload: properties,
    });
  },
});
