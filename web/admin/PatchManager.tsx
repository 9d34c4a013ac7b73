import { createEffect, createSignal, For, on, onCleanup, onMount, Show } from 'solid-js';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import CircleCheck from 'lucide-solid/icons/circle-check';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import Package from 'lucide-solid/icons/package';
import Upload from 'lucide-solid/icons/upload';
import { PatchRow } from './PatchRow';
import { PatchUploadForm } from './PatchUploadForm';
import { deletePatch, listPatches, onPatchUploadProgress, pickPatchZip, type PatchRecord, type ProgressoUploadPatch } from './patches';
import { patchUploadRunning, startPatchUpload } from './patchUpload';
import { createNotice, enPt, errorText } from './texts';

/** The patches tab: the registry, the streamed upload with live progress, deletion. */
export function PatchManager() {
  const [patches, setPatches] = createSignal<PatchRecord[]>([]);
  const [loading, setLoading] = createSignal(true);
  const [listError, setListError] = createSignal<string | null>(null);
  const [formOpen, setFormOpen] = createSignal(false);
  const [versao, setVersao] = createSignal('');
  const [notas, setNotas] = createSignal('');
  const [zipPath, setZipPath] = createSignal<string | null>(null);
  const [uploading, setUploading] = createSignal(false);
  const [formError, setFormError] = createSignal<string | null>(null);
  const [progress, setProgress] = createSignal<ProgressoUploadPatch | null>(null);
  const [deleting, setDeleting] = createSignal<ReadonlySet<string>>(new Set());
  const notice = createNotice();

  let alive = true;
  let loadSeq = 0;

  // Subscribed at mount; an upload waits for this before its command is
  // invoked, so its first event cannot be missed.
  const subscribed = onPatchUploadProgress((p) => {
    if (alive) setProgress(p);
  }).then(
    (off) => {
      if (!alive) off();
      return off;
    },
    () => null,
  );
  onCleanup(() => {
    alive = false;
    void subscribed.then((off) => off?.());
  });

  async function load() {
    const seq = ++loadSeq;
    setLoading(true);
    setListError(null);
    try {
      const lista = await listPatches();
      if (seq === loadSeq && alive) setPatches(Array.isArray(lista) ? lista : []);
    } catch (err) {
      if (seq === loadSeq && alive) setListError(errorText(err));
    } finally {
      if (seq === loadSeq && alive) setLoading(false);
    }
  }

  onMount(() => void load());

  // An upload started by an earlier visit of this tab ends while this one is
  // shown: show the registry as it now is.
  createEffect(
    on(patchUploadRunning, (now, before) => {
      if (before && !now && !uploading()) void load();
    }),
  );

  function resetForm() {
    setVersao('');
    setNotas('');
    setZipPath(null);
    setFormError(null);
    setProgress(null);
  }

  function openForm() {
    if (patchUploadRunning()) return;
    resetForm();
    setFormOpen(true);
  }

  function closeForm() {
    if (uploading()) return;
    setFormOpen(false);
    resetForm();
  }

  async function pick() {
    try {
      const path = await pickPatchZip();
      // Null: the dialog was cancelled; nothing changes.
      if (path && alive) setZipPath(path);
    } catch (err) {
      if (alive) setFormError(errorText(err) || enPt('Error selecting file', 'Erro ao selecionar arquivo'));
    }
  }

  async function submit() {
    if (uploading()) return;
    setFormError(null);
    const v = versao().trim();
    if (!v) return void setFormError(enPt('Version is required', 'Versão é obrigatória'));
    const path = zipPath();
    if (!path) return void setFormError(enPt('Select a ZIP file', 'Selecione um arquivo ZIP'));
    const run = startPatchUpload(subscribed, path, v, notas().trim());
    if (!run) return; // another upload of this window still runs
    setUploading(true);
    setProgress({ enviado: 0, total: 0, porcentagem: 0, velocidade: 0, fase: 'preparando' });
    try {
      await run;
      if (!alive) return;
      resetForm();
      setFormOpen(false);
      notice.show(enPt('Patch uploaded successfully', 'Patch enviado com sucesso'));
      void load();
    } catch (err) {
      if (alive) setFormError(errorText(err));
    } finally {
      if (alive) {
        setUploading(false);
        setProgress(null);
      }
    }
  }

  async function remove(p: PatchRecord) {
    const key = String(p.id);
    if (deleting().has(key)) return;
    if (!window.confirm(enPt('Delete this patch? The ZIP will also be removed from storage.', 'Excluir este patch? O ZIP também será removido do storage.'))) return;
    setDeleting((s) => new Set(s).add(key));
    try {
      await deletePatch(p.id);
      if (alive) await load();
    } catch (err) {
      if (alive) setListError(errorText(err));
    } finally {
      if (alive)
        setDeleting((s) => {
          const next = new Set(s);
          next.delete(key);
          return next;
        });
    }
  }

  return (
    <div class="flex flex-col gap-4" data-testid="patch-manager">
      <Show when={!formOpen()}>
        <div class="flex justify-end">
          <button
            type="button"
            data-action="new-patch"
            disabled={patchUploadRunning()}
            title={patchUploadRunning() ? enPt('Uploading...', 'Enviando...') : undefined}
            class="flex items-center gap-2 rounded-md bg-accent px-4 py-2 text-sm font-semibold text-accent-foreground transition-colors hover:bg-accent/85 disabled:cursor-not-allowed disabled:opacity-60"
            onClick={openForm}
          >
            <Show when={patchUploadRunning()} fallback={<Upload class="h-4 w-4" />}>
              <LoaderCircle class="h-4 w-4 animate-spin" />
            </Show>
            {enPt('New Patch', 'Novo Patch')}
          </button>
        </div>
      </Show>
      <Show when={notice.text()}>
        {(text) => (
          <p class="flex items-center gap-2 rounded-md border border-chart-4/40 bg-chart-4/10 px-3 py-2 text-sm text-chart-4" role="status" data-testid="patch-success">
            <CircleCheck class="h-4 w-4 shrink-0" />
            {text()}
          </p>
        )}
      </Show>
      <Show
        when={formOpen()}
        fallback={
          <>
            <Show when={listError()}>
              {(erro) => (
                <p class="flex items-center gap-2 rounded-md border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive" role="alert" data-testid="patch-list-error">
                  <CircleAlert class="h-4 w-4 shrink-0" />
                  {erro()}
                </p>
              )}
            </Show>
            <Show
              when={!loading()}
              fallback={
                <p class="flex items-center justify-center gap-2 py-10 text-sm text-muted-foreground">
                  <LoaderCircle class="h-5 w-5 animate-spin" />
                  {enPt('Loading...', 'Carregando...')}
                </p>
              }
            >
              <Show
                when={patches().length > 0}
                fallback={
                  <div class="flex flex-col items-center gap-2 py-10 text-sm text-muted-foreground">
                    <Package class="h-8 w-8" />
                    {enPt('No patches uploaded yet.', 'Nenhum patch enviado ainda.')}
                  </div>
                }
              >
                <ul class="flex flex-col gap-2">
                  <For each={patches()}>
                    {(p) => <PatchRow patch={p} busy={deleting().has(String(p.id))} onDelete={() => void remove(p)} />}
                  </For>
                </ul>
              </Show>
            </Show>
          </>
        }
      >
        <PatchUploadForm
          versao={versao()}
          notas={notas()}
          zipPath={zipPath()}
          uploading={uploading()}
          error={formError()}
          progress={progress()}
          onVersao={setVersao}
          onNotas={setNotas}
          onPick={() => void pick()}
          onSubmit={() => void submit()}
          onClose={closeForm}
        />
      </Show>
    </div>
  );
}
