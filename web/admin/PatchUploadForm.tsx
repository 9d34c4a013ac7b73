import { Show } from 'solid-js';
import Archive from 'lucide-solid/icons/archive';
import Check from 'lucide-solid/icons/check';
import CircleAlert from 'lucide-solid/icons/circle-exclamation-point';
import LoaderCircle from 'lucide-solid/icons/loader-circle';
import X from 'lucide-solid/icons/x';
import { inputClass } from './NewsLanguageFields';
import { formatPatchSize } from './patchUpload';
import type { ProgressoUploadPatch } from './patches';
import { enPt } from './texts';

export interface PatchUploadFormProps {
  versao: string;
  notas: string;
  zipPath: string | null;
  uploading: boolean;
  error: string | null;
  progress: ProgressoUploadPatch | null;
  onVersao: (v: string) => void;
  onNotas: (v: string) => void;
  onPick: () => void;
  onSubmit: () => void;
  onClose: () => void;
}

const ZIP_HINT_EN =
  'The ZIP keeps the game folder structure. For MPQ patches (WoW 5.4.8, build 18414) use the Blizzard chain: Data/wow-update-base-18415.MPQ — builds above 18414 load after and override retail files; locale MPQs go in Data/<locale>/wow-update-<locale>-18415.MPQ (e.g. enUS, ptBR)';
const ZIP_HINT_PT =
  'O ZIP mantém a estrutura de pastas do jogo. Para patches MPQ (WoW 5.4.8, build 18414) use a cadeia da Blizzard: Data/wow-update-base-18415.MPQ — builds acima de 18414 carregam por último e sobrescrevem os arquivos originais; MPQs de idioma vão em Data/<locale>/wow-update-<locale>-18415.MPQ (ex: enUS, ptBR)';

/** The label of the progress box for the last payload (none yet: preparing). */
export function progressLabel(p: ProgressoUploadPatch | null): string {
  const fase = p?.fase ?? 'preparando';
  if (fase === 'preparando') return enPt('Preparing upload...', 'Preparando upload...');
  if (fase === 'registrando') return enPt('Registering patch...', 'Registrando patch...');
  if (fase === 'concluido') return enPt('Upload complete', 'Upload concluído');
  const s = p!;
  return (
    enPt('Uploading · ', 'Enviando · ') +
    formatPatchSize(s.enviado) +
    enPt(' of ', ' de ') +
    formatPatchSize(s.total) +
    ' · ' +
    formatPatchSize(s.velocidade) +
    '/s'
  );
}

/** The name of a chosen path: the text after the last slash or backslash. */
export const fileNameOf = (path: string) => path.split(/[\\/]/).pop() ?? path;

const labelClass = 'mb-1 block text-xs font-medium text-muted-foreground';

/** The upload form of the patch manager. */
export function PatchUploadForm(props: PatchUploadFormProps) {
  const pct = () => props.progress?.porcentagem ?? 0;
  return (
    <form
      class="flex flex-col gap-4 rounded-xl border border-border/60 bg-card/60 p-5 backdrop-blur"
      data-testid="patch-form"
      onSubmit={(e) => {
        e.preventDefault();
        props.onSubmit();
      }}
    >
      <div class="flex items-center justify-between">
        <h2 class="font-serif text-xl font-bold text-foreground">{enPt('Upload Game Patch', 'Enviar Patch do Jogo')}</h2>
        <button
          type="button"
          disabled={props.uploading}
          aria-label={enPt('Cancel', 'Cancelar')}
          class="rounded-md p-1.5 text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground disabled:opacity-50"
          onClick={() => props.onClose()}
        >
          <X class="h-5 w-5" />
        </button>
      </div>
      <Show when={props.error}>
        {(erro) => (
          <p class="flex items-center gap-2 rounded-md border border-destructive/40 bg-destructive/10 px-3 py-2 text-sm text-destructive" role="alert" data-testid="patch-form-error">
            <CircleAlert class="h-4 w-4 shrink-0" />
            {erro()}
          </p>
        )}
      </Show>
      <div>
        <label class={labelClass} for="patch-versao">
          {enPt('Version', 'Versão')} *
        </label>
        <input
          id="patch-versao"
          class={inputClass}
          value={props.versao}
          placeholder="1.0.1"
          disabled={props.uploading}
          onInput={(e) => props.onVersao(e.currentTarget.value)}
        />
        <p class="mt-1 text-[11px] text-muted-foreground">
          {enPt('Must be greater than the current version to trigger update', 'Deve ser maior que a versão atual para disparar o update')}
        </p>
      </div>
      <div>
        <label class={labelClass} for="patch-notas">
          {enPt('Release Notes', 'Notas da versão')}
        </label>
        <textarea
          id="patch-notas"
          rows={3}
          class={inputClass}
          value={props.notas}
          placeholder={enPt('What changed in this patch?', 'O que mudou neste patch?')}
          disabled={props.uploading}
          onInput={(e) => props.onNotas(e.currentTarget.value)}
        />
      </div>
      <div>
        <span class={labelClass}>{enPt('ZIP File', 'Arquivo ZIP')} *</span>
        <div class="flex items-center gap-3">
          <button
            type="button"
            data-action="pick-zip"
            disabled={props.uploading}
            class="flex items-center gap-2 rounded-md bg-secondary px-3 py-2 text-sm font-medium text-foreground transition-colors hover:bg-secondary/70 disabled:cursor-not-allowed disabled:opacity-60"
            onClick={() => props.onPick()}
          >
            <Archive class="h-4 w-4" />
            {enPt('Select ZIP', 'Selecionar ZIP')}
          </button>
          <Show when={props.zipPath}>
            {(path) => (
              <span class="flex min-w-0 items-center gap-1.5 text-sm text-foreground" data-testid="patch-zip-name">
                <Check class="h-4 w-4 shrink-0 text-chart-4" />
                <span class="truncate">{fileNameOf(path())}</span>
              </span>
            )}
          </Show>
        </div>
        <p class="mt-1 text-[11px] leading-relaxed text-muted-foreground">{enPt(ZIP_HINT_EN, ZIP_HINT_PT)}</p>
      </div>
      <Show when={props.uploading}>
        <div class="rounded-lg border border-border/60 bg-background/50 p-3" data-testid="patch-progress">
          <div class="mb-2 flex items-center justify-between text-xs">
            <span class="text-foreground" data-testid="patch-progress-label">
              {progressLabel(props.progress)}
            </span>
            <span class="font-semibold text-accent" data-testid="patch-progress-pct">
              {pct()}%
            </span>
          </div>
          <div class="h-2 overflow-hidden rounded-full bg-secondary">
            <div class="h-full rounded-full bg-accent transition-[width]" style={{ width: `${Math.min(100, Math.max(0, pct()))}%` }} />
          </div>
        </div>
      </Show>
      <div class="flex justify-end gap-2">
        <button
          type="button"
          disabled={props.uploading}
          class="rounded-md px-4 py-2 text-sm font-medium text-muted-foreground transition-colors hover:bg-secondary hover:text-foreground disabled:opacity-50"
          onClick={() => props.onClose()}
        >
          {enPt('Cancel', 'Cancelar')}
        </button>
        <button
          type="submit"
          data-action="upload-patch"
          disabled={props.uploading}
          class="flex items-center gap-2 rounded-md bg-accent px-4 py-2 text-sm font-semibold text-accent-foreground transition-colors hover:bg-accent/85 disabled:cursor-not-allowed disabled:opacity-60"
        >
          <Show when={props.uploading}>
            <LoaderCircle class="h-4 w-4 animate-spin" />
          </Show>
          {props.uploading ? enPt('Uploading...', 'Enviando...') : enPt('Upload Patch', 'Enviar Patch')}
        </button>
      </div>
    </form>
  );
}
