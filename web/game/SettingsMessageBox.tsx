// The settings screen's message box: ok in green with a check, erro in red
// with an alert, info in neutral colours.
import { Match, Switch } from 'solid-js';
import CircleCheck from 'lucide-solid/icons/circle-check';
import CircleExclamationPoint from 'lucide-solid/icons/circle-exclamation-point';
import { classNames } from '../shell/classNames';
import type { SettingsMessage } from './settings';

export function SettingsMessageBox(props: { message: SettingsMessage }) {
  return (
    <div
      role={props.message.tipo === 'erro' ? 'alert' : 'status'}
      data-testid="settings-message"
      data-tipo={props.message.tipo}
      class={classNames(
        'flex items-start gap-2 rounded-md border px-3 py-2 text-sm',
        props.message.tipo === 'ok' && 'border-chart-4/40 bg-chart-4/10 text-chart-4',
        props.message.tipo === 'erro' && 'border-destructive/40 bg-destructive/10 text-destructive',
        props.message.tipo === 'info' && 'border-border bg-secondary/60 text-foreground',
      )}
    >
      <Switch>
        <Match when={props.message.tipo === 'ok'}>
          <CircleCheck class="mt-0.5 h-4 w-4 shrink-0" />
        </Match>
        <Match when={props.message.tipo === 'erro'}>
          <CircleExclamationPoint class="mt-0.5 h-4 w-4 shrink-0" />
        </Match>
      </Switch>
      <span class="min-w-0 whitespace-pre-line wrap-anywhere">{props.message.texto}</span>
    </div>
  );
}
